/*
 * Finds an installed scalable face file, for a family and a bold or italic style, that has a glyph
 * for every printable code point of a text. It asks fontconfig for its ranked list of faces and
 * takes the first one that covers all those points. The pattern and char set made here are freed
 * before returning, and the sorted set is freed after the scan. Path stays empty when there is no
 * configuration or no face qualifies.
 */
#include "media/display/glyph_fallback.h"

#include <fontconfig/fontconfig.h>

#include "media/display/font_config.h"

namespace velmora {

FallbackFace FindFaceWithGlyphs(const std::string& family, bool bold, bool italic,
                                const std::vector<uint32_t>& codePoints) {
    FallbackFace found;
    FcConfig* config = GameFontConfig();
    // Returning here, before anything is created, leaves nothing to free.
    if (config == nullptr) return found;
    FcCharSet* wanted = FcCharSetCreate();
    for (uint32_t point : codePoints) {
        // Spaces and controls are never drawn as boxes; a face need not list them.
        if (point > 0x20) FcCharSetAddChar(wanted, point);
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // With the wanted set in the pattern, the sort ranks faces by how much of the text they cover,
    // as well as by family and style.
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Every face in the order fontconfig prefers for this family, style and text; the first
    // that covers the whole text is the one its fallback would draw it with.
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    if (sorted != nullptr) {
        // The loop condition stops the scan at the first face that sets Path.
        for (int n = 0; n < sorted->nfont && found.Path.empty(); ++n) {
            FcPattern* candidate = sorted->fonts[n];
            FcCharSet* has = nullptr;
            FcChar8* file = nullptr;
            // An empty wanted set is a subset of any set, so a text of only spaces takes the first
            // face that lists a char set and a file.
            if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &has) != FcResultMatch ||
                !FcCharSetIsSubset(wanted, has) ||
                FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch) {
                continue;
            }
            FcBool scalable = FcFalse;
            // A face that does not state whether it is scalable is still accepted.
            if (FcPatternGetBool(candidate, FC_SCALABLE, 0, &scalable) == FcResultMatch &&
                !scalable) {
                continue;
            }
            found.Path = reinterpret_cast<const char*>(file);
            int index = 0;
            if (FcPatternGetInteger(candidate, FC_INDEX, 0, &index) == FcResultMatch) {
                found.Index = index;
            }
            int weight = FC_WEIGHT_REGULAR;
            if (FcPatternGetInteger(candidate, FC_WEIGHT, 0, &weight) == FcResultMatch) {
                // Demibold and heavier count as bold, so a medium face stays regular; without a
                // weight, IsBold keeps its default.
                found.IsBold = weight >= FC_WEIGHT_DEMIBOLD;
            }
            int slant = FC_SLANT_ROMAN;
            if (FcPatternGetInteger(candidate, FC_SLANT, 0, &slant) == FcResultMatch) {
                found.IsItalic = slant != FC_SLANT_ROMAN;
            }
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    FcCharSetDestroy(wanted);
    return found;
}

}  // namespace velmora
