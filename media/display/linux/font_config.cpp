/*
 * Holds the game's single fontconfig configuration, loaded on first use and destroyed at exit, and
 * the helpers that build match patterns and read their results. FacePattern builds a pattern for a
 * family, style, language and optional glyph set, already substituted and ready to match.
 * ReadFontFile copies the file, index, weight and slant out of a matched pattern.
 * FontconfigLanguage turns a locale name into the tag fontconfig takes.
 */
#include "media/display/linux/font_config.h"

namespace velmora {
namespace {

struct FontconfigSession {
    // This can yield null, and GameFontConfig then returns null to every caller.
    FontconfigSession() : config(FcInitLoadConfigAndFonts()) {}
    ~FontconfigSession() {
        if (config != nullptr) FcConfigDestroy(config);
    }
    FontconfigSession(const FontconfigSession&) = delete;
    FontconfigSession& operator=(const FontconfigSession&) = delete;
    FcConfig* config;
};

}  // namespace

FcConfig* GameFontConfig() {
    // As a function-local static, it is built on the first call only, with thread-safe
    // initialisation, and destroyed at exit.
    static const FontconfigSession session;
    return session.config;
}

}  // namespace velmora

namespace velmora {

FontFile ReadFontFile(const FcPattern* match) {
    FontFile found;
    FcChar8* file = nullptr;
    // The string points into the pattern, so it is copied before the caller destroys the match.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        found.Path = reinterpret_cast<const char*>(file);
    }
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.Index = index;
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) {
        found.IsBold = weight >= FC_WEIGHT_DEMIBOLD;
    }
    int slant = FC_SLANT_ROMAN;
    if (FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch) {
        found.IsItalic = slant != FC_SLANT_ROMAN;
    }
    return found;
}

std::string FontconfigLanguage(std::string_view language) {
    std::string tag;
    for (const char c : language) {
        if (c == '.' || c == '@') break;  // a code set or variant ("sr@latin") is no region
        // For example, "pt_BR.UTF-8" gives "pt-br", and "sr@latin" gives "sr".
        tag.push_back(c == '_' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    }
    return tag;
}

FcPattern* FacePattern(FcConfig* config, const std::string& family, bool bold, bool italic,
                       std::string_view language, FcCharSet* glyphs) {
    FcPattern* pattern = FcPatternCreate();
    // Without a language fontconfig takes the locale's (LANG), and a Chinese text shown on a
    // desktop in another language would come out in Japanese letter forms.
    const std::string lang = FontconfigLanguage(language);
    if (!lang.empty()) {
        FcLangSet* languages = FcLangSetCreate();
        FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(lang.c_str()));
        FcPatternAddLangSet(pattern, FC_LANG, languages);
        // The pattern keeps its own copy of the set, so the one made here is freed at once.
        FcLangSetDestroy(languages);
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (glyphs != nullptr) FcPatternAddCharSet(pattern, FC_CHARSET, glyphs);
    // Configuration substitution runs before the defaults are filled in, which is the order
    // fontconfig matching expects.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

}  // namespace velmora
