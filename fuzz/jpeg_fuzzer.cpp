// The JPEG decoder on any bytes: an image of the size it says, or EJpegError; any other way
// out is a fault.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "media/assets/asset_loaders.h"

using velmora::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const velmora::Picture picture = velmora::DecodeJpeg(std::span<const uint8_t>(data, size));
        Check(picture.Width > 0 && picture.Height > 0, "a decoded picture has a size");
        Check(picture.Width <= velmora::MaxImageSide && picture.Height <= velmora::MaxImageSide,
              "a decoded picture is within the size bounds");
        Check(picture.Xrgb.size() ==
                  static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height),
              "the pixels fill the picture exactly");
    } catch (const velmora::EJpegError& e) {
        Check(e.stage() >= velmora::EJpegError::DecoderUnavailable &&
                  e.stage() <= velmora::EJpegError::BadData,
              "the error names a stage");
    }
    return 0;
}
