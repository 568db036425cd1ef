#include "media/assets/asset_catalogue.h"

#include <array>
#include <stdexcept>
#include <string>

#include "media/assets/asset_loaders.h"
#include "media/assets/embedded_files.h"

namespace velmora {
namespace {

// A picture is decoded when first drawn (the figures and the title at start, so that a broken
// one stops the start), and decoded again only should the display need it once more.

TDXImageList MakePhotoList() {
    std::vector<ImageItem> items;
    for (int level = 1; level <= 10; ++level) {
        std::string path =
            "photos/level" + std::string(level < 10 ? "0" : "") + std::to_string(level) + ".jpg";
        ImageItem item;
        // A level's photograph is decoded when its level is first shown.
        item.Decoder = [path] { return DecodeEmbedded(path, DecodeJpeg); };
        item.OneAtATime = true;
        item.ShownOn = ImageItem::Screen::Playing;
        items.push_back(std::move(item));
    }
    return TDXImageList(std::move(items));
}

TDXImageList MakeKorveltList() {
    std::vector<ImageItem> items;
    for (int k = 1; k <= 7; ++k) {
        ImageItem item;
        item.Name = "Fig" + std::to_string(k);
        const std::string path = "figures/Fig" + std::to_string(k) + ".bmp";
        item.Decoder = [path] { return DecodeEmbedded(path, LoadDib); };
        item.Image = LoadDib(EmbeddedFile(path));
        item.Transparent = true;
        item.TransparentColor = Rgb{0, 0, 0};
        item.ShownOn = ImageItem::Screen::TitleAndHelp;
        items.push_back(std::move(item));
    }
    ImageItem title;
    title.Name = "Title";
    title.Decoder = [] { return DecodeEmbedded("title/Title.jpg", DecodeJpeg); };
    title.Image = DecodeJpeg(EmbeddedFile("title/Title.jpg"));
    title.Transparent = false;
    title.TransparentColor = Rgb{4, 4, 4};
    title.ShownOn = ImageItem::Screen::TitleAndHelp;
    items.push_back(std::move(title));
    // Decoded together at start, their pages are given back once: a release after each would
    // only make the next one read the same pages in again. A later decode of one releases
    // after itself.
    ReleaseEmbeddedPages();
    return TDXImageList(std::move(items));
}

template <size_t N>
std::array<Glyph, N> LoadGlyphs(const std::array<const char*, N>& paths) {
    std::array<Glyph, N> glyphs;
    for (size_t i = 0; i < N; ++i)
        glyphs[i] = LoadDibRgba(EmbeddedFile(paths[i]));
    ReleaseEmbeddedPages();
    return glyphs;
}

}  // namespace

const TDXImageList& PhotoImageList() {
    static const TDXImageList list = MakePhotoList();
    return list;
}

const TDXImageList& KorveltImageList() {
    static const TDXImageList list = MakeKorveltList();
    return list;
}

const Glyph& GlImage(int index) {
    static const auto glyphs = LoadGlyphs<4>({"glyphs/GlRunning.bmp", "glyphs/GlPaused.bmp",
                                              "glyphs/GlSoundOn.bmp", "glyphs/GlSoundOff.bmp"});
    if (index < 0 || index >= static_cast<int>(glyphs.size())) {
        throw std::out_of_range("GlImage index " + std::to_string(index));
    }
    return glyphs[static_cast<size_t>(index)];
}

const Glyph& ButtonGlyphImage(ButtonGlyph button) {
    // In the order of the ButtonGlyph values.
    static const auto glyphs = LoadGlyphs<4>(
        {"glyphs/Start.bmp", "glyphs/FullScreen.bmp", "glyphs/Help.bmp", "glyphs/Exit.bmp"});
    const auto index = static_cast<size_t>(button);
    if (index >= glyphs.size()) throw std::out_of_range("ButtonGlyphImage");
    return glyphs[index];
}

const Glyph& ProgramIcon() {
    static const Glyph icon = DecodeEmbedded("glyphs/Icon.bmp", LoadDibRgba);
    return icon;
}

}  // namespace velmora
