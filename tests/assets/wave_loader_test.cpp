/*
 * Tests LoadWave on RIFF WAVE files built in memory. ValidWave writes a 52-byte file of RIFF
 * header, 16-byte fmt chunk and 8-byte data chunk, and Append writes each tag with its
 * little-endian size. One test reads the file back, one inserts an odd-sized chunk the loader must
 * skip, and the refusal test spoils one field per case and compares the EWaveError message:
 * structural faults give the wave message and unusable formats the format message. The last test
 * refuses every prefix.
 */
#include <gtest/gtest.h>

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
// Writes the four-letter tag, grows the buffer by four and stores size there; the chunk body is
// left to the caller.
void Append(Bytes& b, const std::string& tag, uint32_t size) {
    b.insert(b.end(), tag.begin(), tag.end());
    b.resize(b.size() + 4);
    Put32(b, b.size() - 4, size);
}

// A valid mono 16-bit 22050 Hz file with four samples: offsets 20 (fmt fields), 40 (data
// size) and 44 (samples) are fixed.
Bytes ValidWave() {
    Bytes b;
    // The RIFF size counts everything after its own 8 bytes: 4 for WAVE, 24 for fmt, 8 for the
    // data header and 8 sample bytes, 44 = 36 + 8.
    Append(b, "RIFF", 36 + 8);
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    Append(b, "fmt ", 16);
    b.resize(b.size() + 16);
    // Format tag 1 and one channel, then rate 22050, byte rate 22050 x 2 = 44100, block align 2
    // and 16 bits.
    Put16(b, 20, 1);
    Put16(b, 22, 1);
    Put32(b, 24, 22050);
    Put32(b, 28, 44100);
    Put16(b, 32, 2);
    Put16(b, 34, 16);
    Append(b, "data", 8);
    // Four 16-bit samples: 0, 16, -16, 0.
    b.insert(b.end(), {0x00, 0x00, 0x10, 0x00, 0xF0, 0xFF, 0x00, 0x00});
    return b;
}

std::string MessageOf(const Bytes& file) {
    return test::RefusalOf<EWaveError>([](const Bytes& b) { LoadWave(b); }, file, "loaded");
}

TEST(LoadWave, ReadsFormatAndSamples) {
    const TWave wave = LoadWave(ValidWave());
    EXPECT_EQ(wave.Format.Channels, 1);
    EXPECT_EQ(wave.Format.SamplesPerSec, 22050u);
    EXPECT_EQ(wave.Format.BitsPerSample, 16);
    EXPECT_EQ(wave.Samples, (Bytes{0x00, 0x00, 0x10, 0x00, 0xF0, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(wave.SampleCount(), 4u);
}

TEST(LoadWave, SkipsUnknownChunksWithTheirPadding) {
    Bytes b = ValidWave();
    // An odd-sized chunk between "fmt " and "data", padded to an even length.
    Bytes extra;
    Append(extra, "LIST", 3);
    // Three data bytes and one pad byte; the size field says 3, so the loader must skip 4 to land
    // on the data chunk.
    extra.insert(extra.end(), {'a', 'b', 'c', 0});
    // Offset 36 is where the data chunk starts, just past the fmt chunk.
    b.insert(b.begin() + 36, extra.begin(), extra.end());
    // The RIFF size is rewritten to cover the 12 inserted bytes, 44 + 12 = 56.
    Put32(b, 4, static_cast<uint32_t>(b.size() - 8));
    EXPECT_EQ(LoadWave(b).SampleCount(), 4u);
}

TEST(LoadWave, RefusesBrokenFilesWithTheirMessage) {
    const std::string wave = "Wave is invalid";
    const std::string format = "Format is invalid";
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, wave},
        {"shorter than a RIFF header", [](Bytes& b) { b.resize(11); }, wave},
        {"not RIFF", [](Bytes& b) { b[3] = 'X'; }, wave},
        {"not WAVE", [](Bytes& b) { b[8] = 'A'; }, wave},
        {"RIFF size past the end", [](Bytes& b) { Put32(b, 4, 1000); }, wave},
        {"RIFF size below its own header", [](Bytes& b) { Put32(b, 4, 2); }, wave},
        {"cut inside the samples", [](Bytes& b) { b.resize(b.size() - 3); }, wave},
        {"cut inside the fmt chunk", [](Bytes& b) { b.resize(30); }, wave},
        {"chunk size past the end", [](Bytes& b) { Put32(b, 40, 100); }, wave},
        {"chunk size 4 GiB", [](Bytes& b) { Put32(b, 40, 0xFFFFFFFF); }, wave},
        {"no data chunk", [](Bytes& b) { b[36] = 'x'; }, wave},
        {"no fmt chunk", [](Bytes& b) { b[12] = 'x'; }, wave},
        {"second fmt chunk", [](Bytes& b) { b[36] = 'f', b[37] = 'm', b[38] = 't', b[39] = ' '; },
         wave},
        {"data before fmt",
         [](Bytes& b) {
             // Moves the fmt chunk, bytes 12 to 35, after the samples, so data comes first.
             Bytes moved(b.begin() + 12, b.begin() + 36);
             b.erase(b.begin() + 12, b.begin() + 36);
             b.insert(b.end(), moved.begin(), moved.end());
         },
         wave},
        {"half a sample frame", [](Bytes& b) { Put32(b, 40, 7), b.pop_back(), Put32(b, 4, 43); },
         wave},
        {"fmt chunk of 14 bytes",
         [](Bytes& b) {
             // A 14-byte fmt chunk lacks the bits-per-sample field: its two bytes at 34 are erased
             // and the RIFF size fixed, so the short chunk is the only fault.
             Put32(b, 16, 14);
             b.erase(b.begin() + 34, b.begin() + 36);
             Put32(b, 4, static_cast<uint32_t>(b.size() - 8));
         },
         format},
        {"floating point", [](Bytes& b) { Put16(b, 20, 3); }, format},
        {"compressed", [](Bytes& b) { Put16(b, 20, 2); }, format},
        {"no channels", [](Bytes& b) { Put16(b, 22, 0); }, format},
        {"six channels", [](Bytes& b) { Put16(b, 22, 6); }, format},
        {"rate 0", [](Bytes& b) { Put32(b, 24, 0), Put32(b, 28, 0); }, format},
        {"rate 4 GHz", [](Bytes& b) { Put32(b, 24, 4000000000u); }, format},
        {"block align wrong", [](Bytes& b) { Put16(b, 32, 4); }, format},
        {"byte rate wrong", [](Bytes& b) { Put32(b, 28, 22050); }, format},
        {"12 bits", [](Bytes& b) { Put16(b, 34, 12); }, format},
        {"0 bits", [](Bytes& b) { Put16(b, 34, 0); }, format},
    };
    for (const Case& c : cases) {
        Bytes b = ValidWave();
        c.spoil(b);
        EXPECT_EQ(MessageOf(b), c.message) << c.what;
    }
}

TEST(LoadWave, EveryTruncationIsRefused) {
    const Bytes full = ValidWave();
    // Every prefix from 0 to 51 bytes.
    for (size_t n = 0; n < full.size(); ++n) {
        const Bytes cut(full.begin(), full.begin() + static_cast<ptrdiff_t>(n));
        EXPECT_EQ(MessageOf(cut), "Wave is invalid") << n << " bytes";
    }
}

}  // namespace
}  // namespace velmora
