#pragma once

// Decoders of the asset file formats: RIFF WAVE, device-independent bitmaps and JPEG. They
// accept untrusted bytes: anything they cannot read ends in one of the errors below, never in
// a crash, a hang or a read outside the given bytes. No SDL types cross this header.

#include <cstdint>
#include <span>
#include <stdexcept>

#include "media/assets/asset_catalogue.h"
#include "media/assets/wave_collection.h"

namespace velmora {

// A sound file that cannot be used: "Wave is invalid" for a broken RIFF WAVE structure,
// "Format is invalid" for a "fmt " chunk that is malformed or not a supported PCM format.
class EWaveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A bitmap that cannot be used: "DIB is invalid" for a broken or truncated header or pixel
// data, "Bitcount in invalid (<n>)" for a bit count other than 1, 4, 8, 16, 24 or 32,
// "PixelFormat in invalid" for a compression or colour-mask layout it does not read.
class EDibError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A JPEG that cannot be decoded: "JPEG error #<n>", where n says at which stage it failed.
class EJpegError : public std::runtime_error {
  public:
    enum Stage : int {
        DecoderUnavailable = 1,  // the decoder could not be set up
        BadHeader = 2,           // no readable header: empty, not a JPEG, cut short, zero size
        BadSize = 3,             // larger than MaxImageSide or MaxImagePixels
        BadData = 4,             // the image data is corrupt or ends early
    };
    explicit EJpegError(Stage stage);
    Stage stage() const { return stage_; }

  private:
    Stage stage_;
};

// Images beyond these bounds are refused rather than allocated: no asset comes near them.
inline constexpr int MaxImageSide = 8192;
inline constexpr int64_t MaxImagePixels = int64_t{4096} * 4096;

// Parses a complete RIFF WAVE file: PCM, 1 or 2 channels, 8 or 16 bits, 1000 to 192000
// samples per second.
TWave LoadWave(std::span<const uint8_t> file);

// Reads a bitmap, either a complete BMP file (starting "BM") or a bare device-independent
// bitmap that starts with its information header. Any bit count and palette; the result is
// 24-bit RGB.
Picture LoadDib(std::span<const uint8_t> data);
// The same, keeping the alpha channel of 32-bit bitmaps that declare one (opaque otherwise).
Glyph LoadDibRgba(std::span<const uint8_t> data);

// Decodes a JPEG (JFIF) file into 24-bit RGB.
Picture DecodeJpeg(std::span<const uint8_t> jpeg);

}  // namespace velmora
