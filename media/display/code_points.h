#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora {

// The code points of a UTF-8 text; a malformed byte counts as U+FFFD.
std::vector<uint32_t> CodePoints(std::string_view utf8);

}  // namespace velmora
