#include <SDL.h>
#include <SDL_ttf.h>
#include <windows.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "media/display/glyph_fallback.h"
#include "media/sdl_handles.h"

namespace velmora {
namespace {

// The faces Windows installs for the languages the shipped DejaVu has no glyphs for, regular
// and bold, then Noto Sans CJK (what Linux draws them with) where a player installed it. The
// game's language leads, so that each is drawn in the forms its readers expect; a text of
// another language than the game's is told by its letters: kana is Japanese, hangul Korean,
// other ideographs Chinese.
struct SystemFace {
    const char* file;
    int index;
    bool bold;
};
constexpr std::array JapaneseFaces{
    SystemFace{"YuGothM.ttc", 0, false},        SystemFace{"YuGothB.ttc", 0, true},
    SystemFace{"meiryo.ttc", 0, false},         SystemFace{"meiryob.ttc", 0, true},
    SystemFace{"msgothic.ttc", 0, false},       SystemFace{"NotoSansCJK-Regular.ttc", 0, false},
    SystemFace{"NotoSansCJK-Bold.ttc", 0, true}};
constexpr std::array KoreanFaces{
    SystemFace{"malgun.ttf", 0, false}, SystemFace{"malgunbd.ttf", 0, true},
    SystemFace{"gulim.ttc", 0, false}, SystemFace{"NotoSansCJK-Regular.ttc", 1, false},
    SystemFace{"NotoSansCJK-Bold.ttc", 1, true}};
constexpr std::array ChineseFaces{
    SystemFace{"msyh.ttc", 0, false}, SystemFace{"msyhbd.ttc", 0, true},
    SystemFace{"simsun.ttc", 0, false}, SystemFace{"NotoSansCJK-Regular.ttc", 2, false},
    SystemFace{"NotoSansCJK-Bold.ttc", 2, true}};
// Symbols and other scripts, last.
constexpr std::array OtherFaces{SystemFace{"seguisym.ttf", 0, false},
                                SystemFace{"arialuni.ttf", 0, false}};

bool IsKana(uint32_t point) {
    return point >= 0x3040 && point <= 0x30FF;
}

bool IsHangul(uint32_t point) {
    return (point >= 0xAC00 && point <= 0xD7AF) || (point >= 0x1100 && point <= 0x11FF) ||
           (point >= 0x3130 && point <= 0x318F);
}

const std::string& FontsFolder() {
    static const std::string folder = [] {
        std::array<wchar_t, MAX_PATH> windows{};
        const UINT length = GetWindowsDirectoryW(windows.data(), MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return std::string();
        const std::u8string path = (std::filesystem::path(windows.data()) / "Fonts").u8string();
        return std::string(path.begin(), path.end()) + "\\";
    }();
    return folder;
}

// Whether the face has a glyph for each code point; one that does not open has none.
bool Covers(const std::string& path, int index, const std::vector<uint32_t>& codePoints) {
    const FontPtr font(TTF_OpenFontIndex(path.c_str(), 12, index));
    if (!font) return false;
    for (uint32_t point : codePoints) {
        if (point > 0x20 && TTF_GlyphIsProvided32(font.get(), point) == 0) return false;
    }
    return true;
}

template <size_t N>
bool TryFaces(const std::array<SystemFace, N>& faces, bool bold,
              const std::vector<uint32_t>& codePoints, FontFile& found) {
    // The face of the asked weight first, then any.
    for (const bool sameWeight : {true, false}) {
        for (const SystemFace& face : faces) {
            if (sameWeight && face.bold != bold) continue;
            const std::string path = FontsFolder() + face.file;
            if (!Covers(path, face.index, codePoints)) continue;
            found.Path = path;
            found.Index = face.index;
            found.IsBold = face.bold;
            found.IsItalic = false;
            return true;
        }
    }
    return false;
}

}  // namespace

FontFile FindFaceWithGlyphs(const std::string& /*family*/, bool bold, bool /*italic*/,
                            std::string_view language, const std::vector<uint32_t>& codePoints) {
    FontFile found;
    if (FontsFolder().empty()) return found;
    bool kana = false;
    bool hangul = false;
    for (uint32_t point : codePoints) {
        kana = kana || IsKana(point);
        hangul = hangul || IsHangul(point);
    }
    // A Japanese text without kana ("設定") is still Japanese, and a Chinese one is drawn in
    // Chinese forms even where a Japanese face would have the glyphs too.
    if (language.starts_with("ja")) {
        kana = true;
        hangul = false;
    } else if (language.starts_with("ko")) {
        hangul = true;
        kana = false;
    } else if (language.starts_with("zh")) {
        kana = false;
        hangul = false;
    }
    if (kana) {
        TryFaces(JapaneseFaces, bold, codePoints, found) ||
            TryFaces(ChineseFaces, bold, codePoints, found);
    } else if (hangul) {
        TryFaces(KoreanFaces, bold, codePoints, found);
    } else {
        TryFaces(ChineseFaces, bold, codePoints, found) ||
            TryFaces(JapaneseFaces, bold, codePoints, found) ||
            TryFaces(KoreanFaces, bold, codePoints, found);
    }
    if (found.Path.empty()) TryFaces(OtherFaces, bold, codePoints, found);
    return found;
}

}  // namespace velmora
