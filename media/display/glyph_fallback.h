#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A face file that fontconfig's fallback offers for a family and style and that has a glyph
// for every one of the code points; Path is empty when no installed face has them all.
struct FallbackFace {
    std::string Path;
    int Index = 0;
    bool IsBold = false;
    bool IsItalic = false;
};
FallbackFace FindFaceWithGlyphs(const std::string& family, bool bold, bool italic,
                                const std::vector<uint32_t>& codePoints);

}  // namespace velmora
