/*
 * Tests DecodeJpeg on the embedded title picture, as it is and in copies spoiled in place. The
 * first test decodes the title with DecodeJpeg and again with TurboJPEG's own decompressor to RGB,
 * then checks each pixel word and At() against those bytes. The refusal test finds the
 * start-of-frame and start-of-scan markers with AfterMarker, spoils fields at fixed offsets from
 * them, and compares the EJpegError message, which names the stage that failed. The last test
 * feeds prefixes of the file and only requires that none decodes as whole.
 */
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <functional>
#include <string>
#include <vector>

#include "loader_test_bytes.h"
#include "media/assets/asset_loaders.h"
#include "media/assets/embedded_files.h"

namespace velmora {
namespace {

using test::Bytes;

Bytes TitleJpeg() {
    // The span is copied into an owned vector so each test can alter its own copy.
    const auto file = EmbeddedFile("title/Title.jpg");
    return Bytes(file.begin(), file.end());
}

// The offset of the first byte after a marker (0xFF, code), or npos.
size_t AfterMarker(const Bytes& b, uint8_t code) {
    // The loop stops one byte short of the end so b[i + 1] stays inside; the first match wins.
    for (size_t i = 0; i + 1 < b.size(); ++i) {
        if (b[i] == 0xFF && b[i + 1] == code) return i + 2;
    }
    return std::string::npos;
}

std::string MessageOf(const Bytes& jpeg) {
    // Gives "decoded" when DecodeJpeg accepts the bytes, otherwise the EJpegError message.
    return test::RefusalOf<EJpegError>([](const Bytes& b) { DecodeJpeg(b); }, jpeg, "decoded");
}

TEST(DecodeJpeg, DecodesTheTitleIntoPixelWordsOfItsColours) {
    const Picture pic = DecodeJpeg(TitleJpeg());
    EXPECT_EQ(pic.Width, 403);
    EXPECT_EQ(pic.Height, 254);
    ASSERT_EQ(pic.Xrgb.size(), 403u * 254u);
    // The JPEG path fills only Xrgb; Rgb stays empty.
    EXPECT_TRUE(pic.Rgb.empty());
    // Against the decoder's own three-byte output: same colours, red in bits 16 to 23 and
    // blue in 0 to 7, the top byte clear.
    const Bytes jpeg = TitleJpeg();
    std::vector<uint8_t> rgb(pic.Xrgb.size() * 3);
    tjhandle decoder = tjInitDecompress();
    ASSERT_NE(decoder, nullptr);
    // A pitch of 403 * 3 = 1209 bytes per row with TJPF_RGB gives tightly packed red, green, blue
    // triples; a zero return means success.
    ASSERT_EQ(tjDecompress2(decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()),
                            rgb.data(), 403, 403 * 3, 254, TJPF_RGB, 0),
              0);
    tjDestroy(decoder);
    for (size_t i = 0; i < pic.Xrgb.size(); ++i) {
        // For red 0x12, green 0x34 and blue 0x56 the expected word is 0x00123456.
        const uint32_t want =
            uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | uint32_t{rgb[3 * i + 2]};
        // ASSERT stops at the first bad pixel instead of reporting up to 403 x 254 = 102362
        // failures.
        ASSERT_EQ(pic.Xrgb[i], want) << "pixel " << i;
        ASSERT_EQ(pic.At(i), (Rgb{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]})) << "pixel " << i;
    }
}

TEST(DecodeJpeg, RefusesBrokenFilesNamingTheStage) {
    const std::string header = "JPEG error #2";
    const std::string size = "JPEG error #3";
    const std::string data = "JPEG error #4";
    // Offsets into the start-of-frame segment: 3 height, 5 width (after the marker).
    const size_t sof = AfterMarker(TitleJpeg(), 0xC0);
    // The scan header follows this marker, with the image data after it.
    const size_t scan = AfterMarker(TitleJpeg(), 0xDA);
    ASSERT_NE(sof, std::string::npos);
    ASSERT_NE(scan, std::string::npos);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, header},
        {"not a JPEG", [](Bytes& b) { b.assign(600, 0x41); }, header},
        {"cut after 20 bytes", [](Bytes& b) { b.resize(20); }, header},
        {"cut before the frame header", [&](Bytes& b) { b.resize(sof - 2); }, header},
        {"zero width", [&](Bytes& b) { b[sof + 5] = 0, b[sof + 6] = 0; }, header},
        {"zero height", [&](Bytes& b) { b[sof + 3] = 0, b[sof + 4] = 0; }, header},
        {"60000 x 60000",
         [&](Bytes& b) { b[sof + 3] = b[sof + 5] = 0xEA, b[sof + 4] = b[sof + 6] = 0x60; }, size},
        {"9000 pixels wide", [&](Bytes& b) { b[sof + 5] = 0x23, b[sof + 6] = 0x28; }, size},
        {"cut inside the image data", [](Bytes& b) { b.resize(b.size() / 2); }, data},
        {"cut right after the scan header", [&](Bytes& b) { b.resize(scan + 12); }, data},
        {"image data overwritten with markers",
         [&](Bytes& b) {
             // Writes 100 pairs of 0xFF, 0xD9 over the 200 bytes that start 200 past the scan
             // marker.
             for (size_t i = scan + 200; i < scan + 400; i += 2)
                 b[i] = 0xFF, b[i + 1] = 0xD9;
         },
         data},
    };
    for (const Case& c : cases) {
        Bytes b = TitleJpeg();
        c.spoil(b);
        EXPECT_EQ(MessageOf(b), c.message) << c.what;
    }
}

TEST(DecodeJpeg, NoTruncationCrashesOrPassesAsWhole) {
    const Bytes full = TitleJpeg();
    // Steps of 97 try a spread of cut points without decoding every prefix; a cut may fail at any
    // stage, and only a result of "decoded" counts as wrong.
    for (size_t n = 0; n < full.size(); n += 97) {
        const Bytes cut(full.begin(), full.begin() + static_cast<ptrdiff_t>(n));
        EXPECT_NE(MessageOf(cut), "decoded") << n << " bytes";
    }
}

}  // namespace
}  // namespace velmora
