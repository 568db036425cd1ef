/*
 * Tests LoadDib and LoadDibRgba on device-independent bitmaps built byte by byte here, with and
 * without the 14-byte file header. InfoHeader lays out a 40-byte header, Dib24, Dib8 and
 * Dib32Alpha add pixels, palette or masks to it, and AsFile wraps any of them in a 'BM' header
 * with a pixel offset. The good cases compare the decoded RGB or RGBA bytes; the refusal cases
 * spoil one field at a time and compare the EDibError message through MessageOf. The last test
 * cuts each valid sample to every shorter length and expects the same refusal each time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "loader_test_bytes.h"
#include "media/assets/asset_loaders.h"

namespace velmora {
namespace {

using test::Bytes;
using test::Put16;
using test::Put32;

// A 40-byte information header; the fields tests spoil sit at fixed offsets:
// 4 width, 8 height, 12 planes, 14 bit count, 16 compression, 32 colours used.
Bytes InfoHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression = 0) {
    // Zero fill leaves image size, resolution, colours used and important colours at 0; Dib8 sets
    // colours used at offset 32 itself.
    Bytes b(40, 0);
    // The first field is the header's own size, 40 here; Dib32Alpha overwrites it with 108.
    Put32(b, 0, 40);
    // A negative width or height goes in as its two's-complement bit pattern through the cast, so
    // -2 becomes 0xFFFFFFFE.
    Put32(b, 4, static_cast<uint32_t>(width));
    Put32(b, 8, static_cast<uint32_t>(height));
    Put16(b, 12, 1);
    Put16(b, 14, bits);
    Put32(b, 16, compression);
    return b;
}

// 2 x 2, 24 bits, bottom-up: the bottom row is red, green; the top row blue, white.
Bytes Dib24() {
    Bytes b = InfoHeader(2, 2, 24);
    // Each row of 2 pixels x 3 bytes = 6 bytes is padded to the next multiple of 4, 8 bytes;
    // pixels are stored blue, green, red, so 0, 0, 255 is red.
    b.insert(b.end(), {0, 0, 255, 0, 255, 0, 0, 0});      // bottom row, padded to 8
    b.insert(b.end(), {255, 0, 0, 255, 255, 255, 0, 0});  // top row
    return b;
}

// 3 x 1, 8 bits, a palette of two colours used.
Bytes Dib8() {
    Bytes b = InfoHeader(3, 1, 8);
    // Colours used = 2, so only two palette entries follow the header instead of the 256 an 8-bit
    // count allows.
    Put32(b, 32, 2);
    b.insert(b.end(), {10, 20, 30, 0, 40, 50, 60, 0});  // palette entries, BGR0
    // Three one-byte indices 1, 0, 1 plus one padding byte make the 4-byte row.
    b.insert(b.end(), {1, 0, 1, 0});                    // indices, padded to 4
    return b;
}

// 1 x 1, 32 bits with an alpha mask in a 108-byte header, as the glyphs are stored.
Bytes Dib32Alpha(uint8_t alpha) {
    // Compression 3 declares bit-field masks; the header size is then raised to 108 and the buffer
    // grown to match.
    Bytes b = InfoHeader(1, 1, 32, 3);
    Put32(b, 0, 108);
    b.resize(108, 0);
    // Red, green, blue and alpha masks sit at offsets 40, 44, 48 and 52, each taking its own byte
    // of the 32-bit pixel.
    Put32(b, 40, 0x00FF0000);
    Put32(b, 44, 0x0000FF00);
    Put32(b, 48, 0x000000FF);
    Put32(b, 52, 0xFF000000);
    // The one pixel's bytes in little-endian order: blue 30, green 20, red 10, then alpha, so the
    // expected RGBA is 10, 20, 30, alpha.
    b.insert(b.end(), {30, 20, 10, alpha});
    return b;
}

// offBits is where the pixel rows start, counted from the file's first byte; for Dib24 that is 14
// + 40 = 54, and the refusal cases pass offsets that miss the pixels.
Bytes AsFile(const Bytes& dib, uint32_t offBits) {
    Bytes b(14 + dib.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    // Offset 2 holds the whole file size; bytes 6 to 9 stay zero.
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, offBits);
    std::copy(dib.begin(), dib.end(), b.begin() + 14);
    return b;
}

// Returns the EDibError message, or "loaded" when LoadDib accepts the bytes, so an accepted broken
// file shows up as a mismatched string in the comparison.
std::string MessageOf(const Bytes& data) {
    return test::RefusalOf<EDibError>([](const Bytes& b) { LoadDib(b); }, data, "loaded");
}

TEST(LoadDib, Reads24BitRowsBottomUpIntoRgbTopDown) {
    // Top row first: blue (0, 0, 255), white, then red (255, 0, 0), green: the bottom-up rows
    // reversed and each BGR triple turned into RGB.
    const Bytes expected = {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0};
    const Picture bare = LoadDib(Dib24());
    EXPECT_EQ(bare.Width, 2);
    EXPECT_EQ(bare.Height, 2);
    EXPECT_EQ(bare.Rgb, expected);
    // 54 = 14 file header bytes + 40 info header bytes, so the wrapped bitmap yields the same
    // pixels.
    EXPECT_EQ(LoadDib(AsFile(Dib24(), 54)).Rgb, expected);
}

TEST(LoadDib, ReadsTopDownPalettedAndAlphaBitmaps) {
    Bytes topDown = Dib24();
    // A height of -2 marks rows stored top-down, so the same bytes now read red, green, blue,
    // white.
    Put32(topDown, 8, static_cast<uint32_t>(-2));
    EXPECT_EQ(LoadDib(topDown).Rgb, (Bytes{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));

    // Indices 1, 0, 1 pick palette entry 1 (BGR 40, 50, 60) and entry 0 (10, 20, 30), given out as
    // RGB 60, 50, 40 and 30, 20, 10.
    EXPECT_EQ(LoadDib(Dib8()).Rgb, (Bytes{60, 50, 40, 30, 20, 10, 60, 50, 40}));

    EXPECT_EQ(LoadDibRgba(Dib32Alpha(0)).Rgba, (Bytes{10, 20, 30, 0}));
    EXPECT_EQ(LoadDibRgba(Dib32Alpha(255)).Rgba, (Bytes{10, 20, 30, 255}));
    // A 24-bit bitmap has no alpha, so LoadDibRgba fills each alpha byte with 255.
    EXPECT_EQ(LoadDibRgba(Dib24()).Rgba[3], 255);  // no alpha: opaque
}

TEST(LoadDib, RefusesBrokenBitmapsWithTheirMessage) {
    const std::string dib = "DIB is invalid";
    const std::string pixelFormat = "PixelFormat in invalid";
    struct Case {
        const char* what;
        std::function<Bytes()> make;
        std::string message;
    };
    // Takes a valid bitmap by value, applies one change and returns it, so each case differs from
    // a good header in a single field.
    auto spoiled = [](Bytes b, std::function<void(Bytes&)> f) {
        f(b);
        return b;
    };
    // Bad bit counts carry their value in the message; compressions and masks the loader does not
    // take give the pixel-format message; every other shape or bounds fault gives the generic DIB
    // message.
    const Case cases[] = {
        {"empty", [] { return Bytes{}; }, dib},
        {"three bytes",
         [] {
             // Three bytes cannot hold even the four-byte header size field.
             return Bytes{40, 0, 0};
         },
         dib},
        {"header cut short",
         [] {
             Bytes b = Dib24();
             // Cut at 20 bytes, inside the 40-byte header.
             b.resize(20);
             return b;
         },
         dib},
        {"core header", [&] { return spoiled(Dib24(), [](Bytes& b) { Put32(b, 0, 12); }); }, dib},
        {"header size huge",
         [&] { return spoiled(Dib24(), [](Bytes& b) { Put32(b, 0, 0x7FFFFFFF); }); }, dib},
        {"two planes", [&] { return spoiled(Dib24(), [](Bytes& b) { Put16(b, 12, 2); }); }, dib},
        {"bit count 0", [&] { return spoiled(Dib24(), [](Bytes& b) { Put16(b, 14, 0); }); },
         "Bitcount in invalid (0)"},
        {"bit count 2", [&] { return spoiled(Dib24(), [](Bytes& b) { Put16(b, 14, 2); }); },
         "Bitcount in invalid (2)"},
        {"bit count 48", [&] { return spoiled(Dib24(), [](Bytes& b) { Put16(b, 14, 48); }); },
         "Bitcount in invalid (48)"},
        {"run-length coded", [&] { return spoiled(Dib8(), [](Bytes& b) { Put32(b, 16, 1); }); },
         pixelFormat},
        {"embedded PNG", [&] { return spoiled(Dib24(), [](Bytes& b) { Put32(b, 16, 5); }); },
         pixelFormat},
        {"bit fields at 24 bits",
         [&] {
             return spoiled(Dib24(), [](Bytes& b) {
                 Put32(b, 16, 3);
                 // Twelve mask bytes go in after the 40-byte header, so the refusal comes from bit
                 // fields at 24 bits and not from missing bytes.
                 b.insert(b.begin() + 40, 12, 0xFF);
             });
         },
         pixelFormat},
        {"overlapping colour masks",
         [&] { return spoiled(Dib32Alpha(255), [](Bytes& b) { Put32(b, 44, 0x00FFFF00); }); },
         pixelFormat},
        {"empty colour mask",
         [&] { return spoiled(Dib32Alpha(255), [](Bytes& b) { Put32(b, 48, 0); }); }, pixelFormat},
        {"zero width", [&] { return spoiled(Dib24(), [](Bytes& b) { Put32(b, 4, 0); }); }, dib},
        {"zero height", [&] { return spoiled(Dib24(), [](Bytes& b) { Put32(b, 8, 0); }); }, dib},
        {"negative width",
         [&] { return spoiled(Dib24(), [](Bytes& b) { Put32(b, 4, 0xFFFFFFFE); }); }, dib},
        {"width 100000", [&] { return spoiled(Dib24(), [](Bytes& b) { Put32(b, 4, 100000); }); },
         dib},
        {"height of the most negative number",
         [&] { return spoiled(Dib24(), [](Bytes& b) { Put32(b, 8, 0x80000000); }); }, dib},
        {"8000 x 8000 pixels claimed",
         [&] { return spoiled(Dib24(), [](Bytes& b) { Put32(b, 4, 8000), Put32(b, 8, 8000); }); },
         dib},
        {"pixel rows cut short", [&] { return spoiled(Dib24(), [](Bytes& b) { b.pop_back(); }); },
         dib},
        {"more colours than the bit count allows",
         [&] { return spoiled(Dib8(), [](Bytes& b) { Put32(b, 32, 300); }); }, dib},
        {"palette past the end",
         [&] { return spoiled(Dib8(), [](Bytes& b) { Put32(b, 32, 200); }); }, dib},
        {"pixel outside the palette", [&] { return spoiled(Dib8(), [](Bytes& b) { b[48] = 7; }); },
         dib},
        {"file header only",
         [] {
             // 'BM' announces a file header, but four bytes end before its pixel-offset field.
             return Bytes{'B', 'M', 0, 0};
         },
         dib},
        {"file: pixels past the end", [&] { return AsFile(Dib24(), 60); }, dib},
        {"file: pixels inside the header", [&] { return AsFile(Dib24(), 20); }, dib},
        {"file: offset below the file header", [&] { return AsFile(Dib24(), 4); }, dib},
        {"file: offset 4 GiB", [&] { return AsFile(Dib24(), 0xFFFFFFFF); }, dib},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf(c.make()), c.message) << c.what;
}

TEST(LoadDib, EveryTruncationIsRefused) {
    // The 32-bit sample and a full file are included so cuts also land inside the masks and inside
    // the file header.
    for (const Bytes& full : {Dib24(), Dib8(), Dib32Alpha(255), AsFile(Dib24(), 54)}) {
        for (size_t n = 0; n < full.size(); ++n) {
            // n stops one short of the full size, so every prefix, from empty to one byte missing,
            // is tried.
            const Bytes cut(full.begin(), full.begin() + static_cast<ptrdiff_t>(n));
            EXPECT_EQ(MessageOf(cut), "DIB is invalid") << n << " of " << full.size();
        }
    }
}

}  // namespace
}  // namespace velmora
