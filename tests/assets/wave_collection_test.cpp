/*
 * Tests the built-in wave collection and TWaveCollection lookup. BuiltInWaves is checked for its
 * four sounds in order, their shared 16-bit mono PCM format at 22050 Hz, their sample counts, and
 * samples near zero at both ends. FindWave and Find are checked for matches that ignore case, for
 * the message or null result on unknown names, and for the rule that among equal names the first
 * added wins.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "media/assets/wave_collection.h"

namespace velmora {
namespace {

TEST(BuiltInWaves, NamesOrderFormatsAndLengths) {
    struct Expected {
        const char* name;
        size_t samples;
    };
    // Expected sample counts; at two bytes per sample the byte lengths are twice these, 758 bytes
    // for move.
    const Expected expected[] = {{"row", 3222}, {"Drop", 3427}, {"rotate", 1415}, {"move", 379}};
    const TWaveCollection& waves = BuiltInWaves();
    ASSERT_EQ(waves.Count(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const TWaveCollectionItem& item = waves.Item(i);
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(item.Name(), expected[i].name);
        EXPECT_EQ(item.Index(), i);
        EXPECT_FALSE(item.Looped);
        EXPECT_EQ(item.MaxPlayingCount, 0);
        const WaveFormat& f = item.Wave().Format;
        EXPECT_EQ(f.FormatTag, 1);
        EXPECT_EQ(f.Channels, 1);
        EXPECT_EQ(f.SamplesPerSec, 22050u);
        // 44100 = 22050 samples x 2 bytes; BlockAlign 2 = 1 channel x 16 bits / 8.
        EXPECT_EQ(f.AvgBytesPerSec, 44100u);
        EXPECT_EQ(f.BlockAlign, 2);
        EXPECT_EQ(f.BitsPerSample, 16);
        EXPECT_EQ(item.Wave().SampleCount(), expected[i].samples);
        EXPECT_EQ(item.Wave().Samples.size(), expected[i].samples * 2);
    }
}

// A sound that starts or stops away from zero clicks when it begins or is cut off.
TEST(BuiltInWaves, StartAndEndInSilence) {
    const TWaveCollection& waves = BuiltInWaves();
    for (size_t i = 0; i < waves.Count(); ++i) {
        const std::vector<uint8_t>& bytes = waves.Item(i).Wave().Samples;
        SCOPED_TRACE(waves.Item(i).Name());
        auto sample = [&](size_t n) {
            // Samples are little-endian 16-bit, low byte first; the cast to int16_t makes 0xFFF0
            // read as -16.
            return static_cast<int16_t>(bytes[2 * n] | (bytes[2 * n + 1] << 8));
        };
        const size_t count = bytes.size() / 2;
        // 64 out of a 32767 range lets a sound begin or end near zero rather than exactly on it.
        EXPECT_LE(std::abs(sample(0)), 64);
        EXPECT_LE(std::abs(sample(count - 1)), 64);
    }
}

TEST(TWaveCollection, FindWaveIgnoresCase) {
    const TWaveCollection& waves = BuiltInWaves();
    for (const char* name : {"drop", "DROP", "Drop", "dRoP"}) {
        EXPECT_EQ(waves.FindWave(name).Name(), "Drop") << name;
    }
    EXPECT_EQ(waves.FindWave("ROW").Index(), 0u);
    EXPECT_EQ(waves.FindWave("Rotate").Index(), 2u);
    EXPECT_EQ(waves.FindWave("move").Index(), 3u);
}

TEST(TWaveCollection, UnknownNameRaisesWithTheAskedName) {
    const TWaveCollection& waves = BuiltInWaves();
    // Includes the empty name and names one letter short of or past drop, so only whole-name
    // matches count.
    for (const char* name : {"nope", "", "dro", "drops"}) {
        try {
            waves.FindWave(name);
            ADD_FAILURE() << "no error for '" << name << "'";
        } catch (const EWaveCollectionError& e) {
            // The message quotes the name as asked, not as stored.
            EXPECT_EQ(std::string(e.what()), "Wave '" + std::string(name) + "' not found");
        }
        // Find gives nullptr for the same names instead of throwing.
        EXPECT_EQ(waves.Find(name), nullptr);
    }
}

TEST(TWaveCollection, EachNameIsFoundAndTheFirstAddedOfEqualNamesWins) {
    TWaveCollection waves;
    // Default TWave values suffice, since only names and indices are looked at.
    waves.Add("axb", TWave{});
    waves.Add("axc", TWave{});
    EXPECT_EQ(waves.FindWave("AXB").Index(), 0u);
    EXPECT_EQ(waves.FindWave("axc").Index(), 1u);
    // Equal names: the first added wins.
    waves.Add("AXB", TWave{});
    EXPECT_EQ(waves.FindWave("axb").Index(), 0u);
}

}  // namespace
}  // namespace velmora
