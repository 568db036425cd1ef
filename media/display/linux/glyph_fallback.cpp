#include "media/display/glyph_fallback.h"

#include <fontconfig/fontconfig.h>

#include "media/display/linux/font_config.h"

namespace velmora {

FontFile FindFaceWithGlyphs(const std::string& family, bool bold, bool italic,
                            std::string_view language, const std::vector<uint32_t>& codePoints) {
    FontFile found;
    FcConfig* config = GameFontConfig();
    if (config == nullptr) return found;
    FcCharSet* wanted = FcCharSetCreate();
    for (uint32_t point : codePoints) {
        // Spaces and controls are never drawn as boxes; a face need not list them.
        if (point > 0x20) FcCharSetAddChar(wanted, point);
    }
    FcPattern* pattern = FacePattern(config, family, bold, italic, language, wanted);
    FcResult result = FcResultNoMatch;
    // Every face in the order fontconfig prefers for this family, style and text; the first
    // that covers the whole text is the one its fallback would draw it with.
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    if (sorted != nullptr) {
        for (int n = 0; n < sorted->nfont && found.Path.empty(); ++n) {
            FcPattern* candidate = sorted->fonts[n];
            FcCharSet* has = nullptr;
            if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &has) != FcResultMatch ||
                !FcCharSetIsSubset(wanted, has)) {
                continue;
            }
            FcBool scalable = FcFalse;
            if (FcPatternGetBool(candidate, FC_SCALABLE, 0, &scalable) == FcResultMatch &&
                !scalable) {
                continue;
            }
            const FontFile file = ReadFontFile(candidate);
            if (!file.Path.empty()) found = file;
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    FcCharSetDestroy(wanted);
    return found;
}

}  // namespace velmora
