#include "media/display/text_engine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "i18n/shown_language.h"
#include "media/display/code_points.h"
#include "media/display/face_match.h"
#include "media/display/glyph_fallback.h"
#include "media/sdl_handles.h"

namespace velmora {
namespace {

// Strings kept rendered: every text of the busiest screen and its changing numbers fit.
constexpr size_t CacheSize = 96;

// A face file as the system's font matching chose it for a family, style and language.
struct Face : FontFile {
    std::string Family;
    std::string Language;
    bool WantBold = false;
    bool WantItalic = false;
};

// One handle for each face file: a face loaded by the renderer holds its tables and those of
// the shaper (some 100 KB), so the sizes and styles of a face take turns on one handle rather
// than each loading the face again. Opening at a size sets the size the same way.
struct FaceHandle {
    std::string path;
    int index = 0;
    FontPtr font;
    int pixels = 0;
    int style = 0;
};

// A face at a size and style.
struct OpenedFont {
    const Face* face = nullptr;
    int pixels = 0;
    int style = 0;
    FaceHandle* handle = nullptr;
    int lineHeight = 0;
    int ascent = 0;
};

// The handle of the opened font, set to its size and style.
TTF_Font* Ready(const OpenedFont& opened) {
    FaceHandle& h = *opened.handle;
    if (h.pixels != opened.pixels) {
        TTF_SetFontSize(h.font.get(), opened.pixels);
        h.pixels = opened.pixels;
    }
    if (h.style != opened.style) {
        TTF_SetFontStyle(h.font.get(), opened.style);
        h.style = opened.style;
    }
    return h.font.get();
}

struct CacheEntry {
    const OpenedFont* font = nullptr;
    uint64_t hash = 0;
    uint64_t lastUse = 0;
    std::string text;
    TextRun run;
};

uint64_t HashText(std::string_view text) {
    uint64_t hash = 1469598103934665603ull;
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

void UseFallbackFace(Face& face) {
    face.Path = LastResortFile(face.WantBold);
    face.Index = 0;
    face.IsBold = face.WantBold;
    face.IsItalic = false;
    static bool told = false;
    if (!told) {
        told = true;
        std::fprintf(stderr,
                     "Velmora: the font matching offers no usable font; texts are drawn in %s\n",
                     face.Path.c_str());
    }
}

}  // namespace

struct TextEngine::Impl {
    std::vector<std::unique_ptr<Face>> faces;
    // Faces found for texts the requested face has no glyphs for, kept apart from the faces
    // found by family name.
    std::vector<std::unique_ptr<Face>> fallbackFaces;
    std::vector<std::unique_ptr<FaceHandle>> handles;
    std::vector<std::unique_ptr<OpenedFont>> fonts;
    std::array<CacheEntry, CacheSize> cache;
    uint64_t clock = 0;
    TextRun empty;

    // The font of the last request, so that a run of texts in one font skips the search.
    std::string lastName;
    int lastSize = 0;
    TFontStyles lastStyle = 0;
    std::string_view lastLanguage;
    OpenedFont* last = nullptr;

    const Face& FaceFor(const std::string& family, bool bold, bool italic,
                        std::string_view language) {
        for (const auto& face : faces) {
            if (face->Family == family && face->WantBold == bold && face->WantItalic == italic &&
                face->Language == language) {
                return *face;
            }
        }
        auto face = std::make_unique<Face>();
        face->Family = family;
        face->Language = language;
        face->WantBold = bold;
        face->WantItalic = italic;
        static_cast<FontFile&>(*face) = MatchFace(family, bold, italic, language);
        // Once per face: one that fontconfig does not name, or names but does not open,
        // gives way to the fallback. A face that opens keeps the handle for its sizes.
        FontPtr probe(face->Path.empty() ? nullptr
                                         : TTF_OpenFontIndex(face->Path.c_str(), 12, face->Index));
        if (probe) {
            if (FindHandle(face->Path, face->Index) == nullptr)
                KeepHandle(face->Path, face->Index, std::move(probe), 12);
        } else {
            UseFallbackFace(*face);
        }
        faces.push_back(std::move(face));
        return *faces.back();
    }

    FaceHandle* FindHandle(const std::string& path, int index) {
        for (const auto& known : handles) {
            if (known->path == path && known->index == index) return known.get();
        }
        return nullptr;
    }

    FaceHandle* KeepHandle(const std::string& path, int index, FontPtr font, int pixels) {
        auto made = std::make_unique<FaceHandle>();
        made->path = path;
        made->index = index;
        made->font = std::move(font);
        made->pixels = pixels;
        made->style = TTF_STYLE_NORMAL;
        handles.push_back(std::move(made));
        return handles.back().get();
    }

    OpenedFont* Open(const Face& face, int pixels, int style) {
        for (const auto& opened : fonts) {
            if (opened->face == &face && opened->pixels == pixels && opened->style == style) {
                return opened.get();
            }
        }
        if (face.Path.empty()) return nullptr;
        FaceHandle* handle = FindHandle(face.Path, face.Index);
        if (handle == nullptr) {
            FontPtr font(TTF_OpenFontIndex(face.Path.c_str(), pixels, face.Index));
            if (!font) return nullptr;
            handle = KeepHandle(face.Path, face.Index, std::move(font), pixels);
        }
        auto opened = std::make_unique<OpenedFont>();
        opened->face = &face;
        opened->pixels = pixels;
        opened->style = style;
        opened->handle = handle;
        opened->lineHeight = TTF_FontHeight(Ready(*opened));
        opened->ascent = TTF_FontAscent(Ready(*opened));
        fonts.push_back(std::move(opened));
        return fonts.back().get();
    }

    // The font a text is drawn with: the requested one when it has every glyph, else the same
    // size and style in the face the system's fallback offers for the text. Sets complete to
    // whether the font returned has them all, and drawn to the one it is.
    TTF_Font* FontWithGlyphs(const OpenedFont& requested, std::string_view text, bool& complete,
                             const OpenedFont*& drawn) {
        drawn = &requested;
        TTF_Font* font = Ready(requested);
        const std::vector<uint32_t> points = CodePoints(text);
        auto covers = [&points](TTF_Font* candidate) {
            for (uint32_t point : points) {
                if (point > 0x20 && TTF_GlyphIsProvided32(candidate, point) == 0) return false;
            }
            return true;
        };
        complete = covers(font);
        if (complete) return font;
        const Face& wanted = *requested.face;
        const FontFile other = FindFaceWithGlyphs(wanted.Family, wanted.WantBold, wanted.WantItalic,
                                                  wanted.Language, points);
        if (other.Path.empty()) return font;
        const Face* face = nullptr;
        for (const auto& known : fallbackFaces) {
            if (known->Path == other.Path && known->Index == other.Index) face = known.get();
        }
        if (face == nullptr) {
            auto made = std::make_unique<Face>();
            made->Family = wanted.Family;
            made->Language = wanted.Language;
            static_cast<FontFile&>(*made) = other;
            fallbackFaces.push_back(std::move(made));
            face = fallbackFaces.back().get();
        }
        // The requested style, made by the renderer where the fallback face lacks it.
        int style = requested.style & (TTF_STYLE_UNDERLINE | TTF_STYLE_STRIKETHROUGH);
        if (wanted.WantBold && !face->IsBold) style |= TTF_STYLE_BOLD;
        if (wanted.WantItalic && !face->IsItalic) style |= TTF_STYLE_ITALIC;
        const OpenedFont* opened = Open(*face, requested.pixels, style);
        // The handle may be the requested font's own, set to another size or style meanwhile.
        if (opened == nullptr || !covers(Ready(*opened))) return Ready(requested);
        complete = true;
        drawn = opened;
        return Ready(*opened);
    }

    OpenedFont* FontFor(const TFont& font) {
        const std::string_view language = ShownLanguage();
        if (last != nullptr && font.Size == lastSize && font.Style == lastStyle &&
            language.data() == lastLanguage.data() && font.Name == lastName) {
            return last;
        }
        const bool bold = (font.Style & fsBold) != 0;
        const bool italic = (font.Style & fsItalic) != 0;
        const Face& face = FaceFor(font.Name, bold, italic, language);
        const int pixels = PixelSize(font.Size);
        // The style the face lacks is made by the renderer.
        int style = TTF_STYLE_NORMAL;
        if (bold && !face.IsBold) style |= TTF_STYLE_BOLD;
        if (italic && !face.IsItalic) style |= TTF_STYLE_ITALIC;
        if ((font.Style & fsUnderline) != 0) style |= TTF_STYLE_UNDERLINE;
        if ((font.Style & fsStrikeOut) != 0) style |= TTF_STYLE_STRIKETHROUGH;

        OpenedFont* found = Open(face, pixels, style);
        last = found;
        lastName = font.Name;
        lastSize = font.Size;
        lastStyle = font.Style;
        lastLanguage = language;
        return found;
    }

    void Render(CacheEntry& entry, std::string_view text) {
        entry.text.assign(text);
        TextRun& run = entry.run;
        run.Height = entry.font->lineHeight;
        run.Top = 0;
        run.MaskTop = 0;
        run.Width = 0;
        run.MaskWidth = 0;
        run.MaskHeight = 0;
        run.Complete = true;
        TTF_Font* font = Ready(*entry.font);
        const OpenedFont* drawn = entry.font;
        if (!text.empty()) font = FontWithGlyphs(*entry.font, text, run.Complete, drawn);
        if (drawn != entry.font) {
            // Another face's text stands on the requested font's baseline, as the texts of
            // that font beside it on the line do; the line grows by what it takes more above
            // or below.
            run.MaskTop = entry.font->ascent - drawn->ascent;
            run.Top = std::min(0, run.MaskTop);
            run.Height =
                std::max(entry.font->lineHeight, run.MaskTop + drawn->lineHeight) - run.Top;
        }
        int w = 0;
        int h = 0;
        if (text.empty() || TTF_SizeUTF8(font, entry.text.c_str(), &w, &h) != 0) return;
        run.Width = w;
        SurfacePtr argb(
            TTF_RenderUTF8_Blended(font, entry.text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!argb) return;
        if (argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
            argb.reset(SDL_ConvertSurfaceFormat(argb.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (!argb) return;
        }
        run.MaskWidth = argb->w;
        run.MaskHeight = argb->h;
        run.Coverage.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
        SDL_LockSurface(argb.get());
        for (int y = 0; y < argb->h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                  static_cast<ptrdiff_t>(y) * argb->pitch);
            uint8_t* out =
                run.Coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(argb->w);
            for (int x = 0; x < argb->w; ++x)
                out[x] = static_cast<uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb.get());
    }
};

TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) {
    TTF_Init();
}

TextEngine::~TextEngine() {
    impl_->cache = {};
    impl_->fonts.clear();
    impl_->handles.clear();
    TTF_Quit();
}

int TextEngine::PixelSize(int points) {
    const int pixels = (points * 96 + 36) / 72;
    return pixels < 1 ? 1 : pixels;
}

int TextEngine::LineHeight(const TFont& font) {
    const OpenedFont* opened = impl_->FontFor(font);
    return opened == nullptr ? 0 : opened->lineHeight;
}

const TextRun& TextEngine::Run(const TFont& font, std::string_view text) {
    Impl& impl = *impl_;
    const OpenedFont* opened = impl.FontFor(font);
    if (opened == nullptr) return impl.empty;
    const uint64_t hash = HashText(text);
    ++impl.clock;
    CacheEntry* oldest = &impl.cache[0];
    for (CacheEntry& entry : impl.cache) {
        if (entry.font == opened && entry.hash == hash && entry.text == text) {
            entry.lastUse = impl.clock;
            return entry.run;
        }
        if (entry.lastUse < oldest->lastUse) oldest = &entry;
    }
    oldest->font = opened;
    oldest->hash = hash;
    oldest->lastUse = impl.clock;
    impl.Render(*oldest, text);
    return oldest->run;
}

}  // namespace velmora
