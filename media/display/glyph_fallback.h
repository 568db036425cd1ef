#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/display/font_file.h"

namespace velmora {

// A face file that the system's fallback offers for a family and style and that has a glyph
// for every one of the code points; Path is empty when no installed face has them all.
FontFile FindFaceWithGlyphs(const std::string& family, bool bold, bool italic,
                            const std::vector<uint32_t>& codePoints);

}  // namespace velmora
