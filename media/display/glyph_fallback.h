#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "media/display/font_config.h"

namespace velmora {

// The code points of a UTF-8 text; a malformed byte counts as U+FFFD.
std::vector<uint32_t> CodePoints(std::string_view utf8);

// A face file that fontconfig's fallback offers for a family and style and that has a glyph
// for every one of the code points; Path is empty when no installed face has them all.
FontFile FindFaceWithGlyphs(const std::string& family, bool bold, bool italic,
                            const std::vector<uint32_t>& codePoints);

}  // namespace velmora
