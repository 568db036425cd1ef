// The bitmap loader on any bytes, both as 24-bit RGB and with alpha: an image of the size it
// says, or EDibError; any other way out is a fault.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "media/assets/asset_loaders.h"

using velmora::fuzz::Check;

namespace {

template <typename Image>
void CheckSize(const Image& image, const std::vector<uint8_t>& pixels, size_t bytesPerPixel) {
    Check(image.Width > 0 && image.Height > 0, "a loaded bitmap has a size");
    Check(image.Width <= velmora::MaxImageSide && image.Height <= velmora::MaxImageSide,
          "a loaded bitmap is within the size bounds");
    Check(pixels.size() ==
              static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * bytesPerPixel,
          "the pixels fill the image exactly");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    bool rgbLoaded = false;
    try {
        const velmora::Picture picture = velmora::LoadDib(bytes);
        CheckSize(picture, picture.Rgb, 3);
        rgbLoaded = true;
    } catch (const velmora::EDibError&) {
    }
    try {
        const velmora::Glyph glyph = velmora::LoadDibRgba(bytes);
        CheckSize(glyph, glyph.Rgba, 4);
        Check(rgbLoaded, "a bitmap read with alpha also reads without");
    } catch (const velmora::EDibError&) {
    }
    return 0;
}
