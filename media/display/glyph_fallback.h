#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "media/display/font_file.h"

namespace velmora {

// A face file that the system's fallback offers for a family and style, for texts in a
// language (as the catalogues name it), and that has a glyph for every one of the code
// points; Path is empty when no installed face has them all. Where faces of several
// languages have the glyphs (Chinese, Japanese and Korean share most), the one made for the
// language comes first, so that its readers see the letter forms they expect.
FontFile FindFaceWithGlyphs(const std::string& family, bool bold, bool italic,
                            std::string_view language, const std::vector<uint32_t>& codePoints);

}  // namespace velmora
