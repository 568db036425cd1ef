#include <turbojpeg.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "media/assets/asset_loaders.h"

namespace velmora {
namespace {

struct DecoderDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

EJpegError::EJpegError(Stage stage)
    : std::runtime_error("JPEG error #" + std::to_string(static_cast<int>(stage))), stage_(stage) {}

Picture DecodeJpeg(std::span<const uint8_t> jpeg) {
    if (jpeg.empty() || jpeg.size() > 0x7FFFFFFF) throw EJpegError(EJpegError::BadHeader);
    const std::unique_ptr<void, DecoderDeleter> decoder(tjInitDecompress());
    if (!decoder) throw EJpegError(EJpegError::DecoderUnavailable);

    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decoder.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()),
                            &width, &height, &subsampling, &colorspace) != 0) {
        throw EJpegError(EJpegError::BadHeader);
    }
    // A header cut short before its frame reads as "no size" rather than as an error.
    if (width <= 0 || height <= 0) throw EJpegError(EJpegError::BadHeader);
    if (width > MaxImageSide || height > MaxImageSide || int64_t{width} * height > MaxImagePixels) {
        throw EJpegError(EJpegError::BadSize);
    }

    Picture picture;
    picture.Width = width;
    picture.Height = height;
    picture.Xrgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Words 0x??RRGGBB: the byte order that spells them on this machine.
    constexpr int Layout = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;
    // A warning such as data ending early is a failure here: a half-grey picture is no asset.
    // The scan limit stops crafted progressive files from taking unbounded time.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(decoder.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()),
                      reinterpret_cast<unsigned char*>(picture.Xrgb.data()), width, width * 4,
                      height, Layout, flags) != 0) {
        throw EJpegError(EJpegError::BadData);
    }
    // The unused byte is left as the decoder pleases; a pixel word has it clear.
    for (uint32_t& pixel : picture.Xrgb)
        pixel &= 0x00FFFFFFu;
    return picture;
}

}  // namespace velmora
