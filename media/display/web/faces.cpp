// The faces in the browser: the page's own copies of DejaVu Sans, the face the Linux desktop
// draws the game's family with, so that every text is drawn as there; and for Chinese,
// Japanese and Korean the subset of Noto Sans CJK the page fetched for the language shown.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

#include "i18n/web/data_folder.h"
#include "media/display/face_match.h"
#include "media/display/glyph_fallback.h"
#include "media/sdl_handles.h"

namespace velmora {
namespace {

std::string FontFolder() {
    return WebDataFolder() + "fonts/";
}

// Whether the face has a glyph for each code point; one that is not there has none.
bool Covers(const std::string& path, const std::vector<uint32_t>& codePoints) {
    const FontPtr font(TTF_OpenFont(path.c_str(), 12));
    if (!font) return false;
    for (uint32_t point : codePoints) {
        if (point > 0x20 && TTF_GlyphIsProvided32(font.get(), point) == 0) return false;
    }
    return true;
}

}  // namespace

FontFile MatchFace(const std::string& /*family*/, bool bold, bool /*italic*/,
                   std::string_view /*language*/) {
    FontFile face;
    face.Path = LastResortFile(bold);
    face.IsBold = bold;
    return face;
}

std::string LastResortFile(bool bold) {
    return FontFolder() + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

// The page holds one face a weight for Chinese, Japanese or Korean: the one of the language
// shown, the only one that can be asked for.
FontFile FindFaceWithGlyphs(const std::string& /*family*/, bool bold, bool /*italic*/,
                            std::string_view /*language*/,
                            const std::vector<uint32_t>& codePoints) {
    FontFile found;
    // The face of the asked weight first, then the other.
    for (const bool weight : {bold, !bold}) {
        const std::string path = FontFolder() + (weight ? "cjk-Bold.otf" : "cjk-Regular.otf");
        if (!Covers(path, codePoints)) continue;
        found.Path = path;
        found.IsBold = weight;
        return found;
    }
    return found;
}

}  // namespace velmora
