#pragma once

// The asset files compiled into the executable, by their path below assets/.

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora {

// The bytes of an embedded file such as "photos/level01.jpg"; they live as long as the
// program. A path that was not embedded is a programming error: std::logic_error.
std::span<const uint8_t> EmbeddedFile(std::string_view path);

}  // namespace velmora
