/*
 * Reads BMP files and bare device-independent bitmaps into packed RGB or RGBA pixels. ReadBitmap
 * first has ValidateDib check the header, the masks, the palette and every row against the span,
 * so SDL's reader only sees bytes that lie inside it. A bare bitmap is first given a 14-byte file
 * header. SDL then decodes the bitmap and converts it to the requested format, and CopyRows drops
 * the row padding.
 */
#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "media/assets/asset_loaders.h"
#include "media/assets/byte_reader.h"
#include "media/sdl_handles.h"

namespace velmora {
namespace {

using bytes::I32;
using bytes::U16;
using bytes::U32;

// A BMP file header holds "BM", then the total size at offset 2 and the pixel offset at offset 10.
constexpr size_t FileHeaderSize = 14;
constexpr uint32_t BiRgb = 0;
constexpr uint32_t BiBitfields = 3;

[[noreturn]] void BadDib() {
    throw EDibError("DIB is invalid");
}
[[noreturn]] void BadPixelFormat() {
    throw EDibError("PixelFormat in invalid");
}

// True when the set bits form one unbroken run: 0x00F0 shifts down to 0xF, and 0xF & 0x10 is 0;
// 0x00A0 shifts down to 0x5, and 0x5 & 0x6 is 4, so it fails. Zero is refused.
bool ContiguousMask(uint32_t mask) {
    if (mask == 0) return false;
    while ((mask & 1) == 0)
        mask >>= 1;
    return (mask & (mask + 1)) == 0;
}

// Checks everything SDL's reader would trust: the header fields, the colour masks, and that
// the palette and every pixel row lie inside the bytes. dib is the information header and
// what follows; pixelOffset is where the rows start within dib (0: right after the palette).
// Returns the offset of the rows within dib.
uint64_t ValidateDib(std::span<const uint8_t> dib, uint64_t pixelOffset) {
    if (dib.size() < 4) BadDib();
    const uint32_t headerSize = U32(dib, 0);
    // Only these information header sizes are accepted, and every field read below for all bitmaps
    // lies within the first 40 bytes.
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124) {
        BadDib();
    }
    if (dib.size() < headerSize) BadDib();
    const int32_t width = I32(dib, 4);
    const int32_t height = I32(dib, 8);
    const uint16_t planes = U16(dib, 12);
    const uint16_t bitCount = U16(dib, 14);
    const uint32_t compression = U32(dib, 16);
    const uint32_t colorsUsed = U32(dib, 32);

    if (planes != 1) BadDib();
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32) {
        throw EDibError("Bitcount in invalid (" + std::to_string(bitCount) + ")");
    }
    if (compression != BiRgb && compression != BiBitfields) BadPixelFormat();
    if (compression == BiBitfields && bitCount != 16 && bitCount != 32) BadPixelFormat();

    // A negative height marks top-down rows, and its magnitude is the row count; it is widened to
    // 64 bits first so that negating INT32_MIN does not overflow.
    const int64_t rows = height < 0 ? -int64_t{height} : int64_t{height};
    if (width <= 0 || rows == 0 || width > MaxImageSide || rows > MaxImageSide ||
        int64_t{width} * rows > MaxImagePixels) {
        BadDib();
    }

    uint64_t tableEnd = headerSize;
    if (compression == BiBitfields) {
        // A 40-byte header is followed by the three masks; larger headers hold them.
        if (headerSize == 40) tableEnd += 12;
        if (dib.size() < tableEnd) BadDib();
        const uint32_t r = U32(dib, 40), g = U32(dib, 44), b = U32(dib, 48);
        // Only headers of 56 bytes or more carry an alpha mask, at offset 52.
        const uint32_t a = headerSize >= 56 ? U32(dib, 52) : 0;
        // Masks must not overlap one another and must fit in the pixel's bits; 16-bit pixels allow
        // only the low 16 bits.
        const uint32_t limit = bitCount == 32 ? 0xFFFFFFFFu : 0xFFFFu;
        if (!ContiguousMask(r) || !ContiguousMask(g) || !ContiguousMask(b)) BadPixelFormat();
        if ((r & g) || (r & b) || (g & b) || (a & (r | g | b))) BadPixelFormat();
        if (((r | g | b | a) & ~limit) != 0) BadPixelFormat();
        if (a != 0 && !ContiguousMask(a)) BadPixelFormat();
    }
    // Up to 8 bits, the palette has at most 2^bitCount entries, and colorsUsed 0 means the full
    // count (256 for 8 bits). Deeper pixels may carry at most 256 entries. Each entry takes 4
    // bytes.
    if (bitCount <= 8) {
        const uint32_t maxColors = 1u << bitCount;
        if (colorsUsed > maxColors) BadDib();
        tableEnd += uint64_t{colorsUsed == 0 ? maxColors : colorsUsed} * 4;
    } else {
        if (colorsUsed > 256) BadDib();
        tableEnd += uint64_t{colorsUsed} * 4;
    }
    if (tableEnd > dib.size()) BadDib();
    // An offset of 0, from a bare bitmap, puts the rows right after the palette; an offset that
    // falls inside the header or the palette is refused.
    if (pixelOffset == 0) pixelOffset = tableEnd;
    if (pixelOffset < tableEnd) BadDib();

    // Rows are padded to 4 bytes: width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32 bytes, 30 of
    // pixels and 2 of padding.
    const uint64_t stride = (uint64_t{static_cast<uint32_t>(width)} * bitCount + 31) / 32 * 4;
    if (pixelOffset + stride * static_cast<uint64_t>(rows) > dib.size()) BadDib();
    return pixelOffset;
}

// Validates the bitmap, has SDL read it and converts it to the given pixel format.
SurfacePtr ReadBitmap(std::span<const uint8_t> data, Uint32 format) {
    std::vector<uint8_t> file;
    std::span<const uint8_t> bmp;
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') {
        // The INT32_MAX limit keeps the size within the int that SDL_RWFromConstMem takes.
        if (data.size() < FileHeaderSize || data.size() > INT32_MAX) BadDib();
        const uint64_t offBits = U32(data, 10);
        if (offBits < FileHeaderSize) BadDib();
        // offBits counts from the start of the file, while ValidateDib measures from the
        // information header, hence the subtraction.
        ValidateDib(data.subspan(FileHeaderSize), offBits - FileHeaderSize);
        bmp = data;
    } else {
        // Leaves room for the 14 header bytes added below without passing INT32_MAX.
        if (data.size() > INT32_MAX - FileHeaderSize) BadDib();
        const uint64_t pixels = ValidateDib(data, 0);
        // SDL reads files: give the bare bitmap the file header it lacks.
        const uint32_t total = static_cast<uint32_t>(FileHeaderSize + data.size());
        const uint32_t offBits = static_cast<uint32_t>(FileHeaderSize + pixels);
        file.resize(FileHeaderSize);
        file[0] = 'B';
        file[1] = 'M';
        for (int i = 0; i < 4; ++i) {
            file[2 + static_cast<size_t>(i)] = static_cast<uint8_t>(total >> (8 * i));
            file[10 + static_cast<size_t>(i)] = static_cast<uint8_t>(offBits >> (8 * i));
        }
        file.insert(file.end(), data.begin(), data.end());
        bmp = file;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size()));
    if (rw == nullptr) BadDib();
    // The 1 makes SDL close rw once loading ends, whether it succeeds or fails.
    const SurfacePtr loaded(SDL_LoadBMP_RW(rw, 1));
    if (!loaded) BadDib();  // e.g. a palette index beyond the palette
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), format, 0));
    if (!converted) BadPixelFormat();
    return converted;
}

void CopyRows(const SDL_Surface& s, int bytesPerPixel, std::vector<uint8_t>& out) {
    // Copies w * bytesPerPixel bytes of each row and skips the surface's pitch padding, so the
    // output rows are packed.
    const size_t row = static_cast<size_t>(s.w) * static_cast<size_t>(bytesPerPixel);
    out.resize(row * static_cast<size_t>(s.h));
    const auto* src = static_cast<const uint8_t*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
        std::memcpy(out.data() + row * static_cast<size_t>(y),
                    src + static_cast<size_t>(s.pitch) * static_cast<size_t>(y), row);
    }
}

}  // namespace

Picture LoadDib(std::span<const uint8_t> data) {
    const SurfacePtr s = ReadBitmap(data, SDL_PIXELFORMAT_RGB24);
    Picture picture;
    picture.Width = s->w;
    picture.Height = s->h;
    CopyRows(*s, 3, picture.Rgb);
    return picture;
}

Glyph LoadDibRgba(std::span<const uint8_t> data) {
    const SurfacePtr s = ReadBitmap(data, SDL_PIXELFORMAT_RGBA32);
    Glyph glyph;
    glyph.Width = s->w;
    glyph.Height = s->h;
    CopyRows(*s, 4, glyph.Rgba);
    return glyph;
}

}  // namespace velmora
