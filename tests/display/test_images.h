#pragma once

#include <functional>

#include "media/assets/asset_catalogue.h"

namespace velmora::test {

// An image item whose pixels come from a function of their position.
inline ImageItem MakeItem(int width, int height, const std::function<Rgb(int, int)>& colourAt,
                          bool transparent = false, Rgb key = Rgb{}) {
    ImageItem item;
    item.Image.Width = width;
    item.Image.Height = height;
    item.Image.Rgb.reserve(static_cast<size_t>(width * height * 3));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = colourAt(x, y);
            item.Image.Rgb.insert(item.Image.Rgb.end(), {c.r, c.g, c.b});
        }
    }
    item.Transparent = transparent;
    item.TransparentColor = key;
    return item;
}

// A distinct colour for every pixel of an image up to 256 x 256, so a drawn pixel tells
// which source pixel it came from.
inline Rgb Coded(int x, int y) {
    return Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 200};
}

}  // namespace velmora::test
