#pragma once

// The built-in assets: every picture, figure, glyph, icon and sound of the game, compiled
// into the executable and decoded once on first use. No SDL types cross this header.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rgb.h"

namespace velmora {

// A decoded image, top row first, no padding: either three bytes a pixel (R, G, B) in Rgb,
// or, from a decoder that can write it at no cost (JPEG), one word 0x00RRGGBB a pixel in Xrgb,
// which is the display's own layout: its surface then takes the pixels without a second copy.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb;
    std::vector<uint32_t> Xrgb;

    bool Empty() const { return Rgb.empty() && Xrgb.empty(); }
    size_t PixelCount() const { return Xrgb.empty() ? Rgb.size() / 3 : Xrgb.size(); }
    velmora::Rgb At(size_t i) const {
        if (!Xrgb.empty()) {
            const uint32_t p = Xrgb[i];
            return velmora::Rgb{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                static_cast<uint8_t>(p)};
        }
        return velmora::Rgb{Rgb[3 * i], Rgb[3 * i + 1], Rgb[3 * i + 2]};
    }
};

// An item of a display image list. Each item of this game has one pattern: the whole picture.
struct ImageItem {
    std::string Name;
    // The picture. An item with a Decoder fills it on the first Decoded(), so a picture
    // that is never shown is never decoded, and lets it go once it is taken (Take).
    mutable Picture Image;
    std::function<Picture()> Decoder;
    // Of the items so marked, only the one drawn last need stay decoded: one level's
    // photograph is shown at a time.
    bool OneAtATime = false;
    // The screens the item is drawn on: items of different screens are never shown together
    // (a level's photograph and the title's figures), so drawing one lets the others go.
    enum class Screen : uint8_t { Any, Playing, TitleAndHelp };
    Screen ShownOn = Screen::Any;
    int PatternWidth = 0;  // 0: the whole picture is pattern 0
    int PatternHeight = 0;
    bool SystemMemory = false;
    bool Transparent = false;
    velmora::Rgb TransparentColor{};

    const Picture& Decoded() const {
        if (Decoder && Image.Empty()) Image = Decoder();
        return Image;
    }
    // The decoded picture, handed over: an item that can decode it again keeps none, so the
    // pixels are never held twice.
    Picture Take() const {
        if (!Decoder) return Image;
        Picture picture = Image.Empty() ? Decoder() : std::move(Image);
        Image = Picture{};
        return picture;
    }
};

// An ordered list of image items addressed by 0-based index.
class TDXImageList {
  public:
    explicit TDXImageList(std::vector<ImageItem> items) : items_(std::move(items)) {}
    size_t Count() const { return items_.size(); }
    const ImageItem& Item(size_t index) const { return items_.at(index); }
    // The index of the first item of that name, or -1.
    int IndexOf(std::string_view name) const;

  private:
    std::vector<ImageItem> items_;
};

// A 16 x 16 (or larger) image with transparency: RGBA, top row first, alpha 0 or 255.
struct Glyph {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;
};

// The ten level pictures, item k - 1 for level k, each 300 x 550.
const TDXImageList& PhotoImageList();
// "Fig1" to "Fig7" (100 x 100, black transparent) and "Title" (403 x 254, opaque).
const TDXImageList& KorveltImageList();
// The toolbar state symbols: 0 running, 1 paused, 2 sound on, 3 sound off.
const Glyph& GlImage(int index);
enum class ButtonGlyph { Start, FullScreen, Help, Exit };
const Glyph& ButtonGlyphImage(ButtonGlyph button);
// The 32 x 32 program icon.
const Glyph& ProgramIcon();

}  // namespace velmora
