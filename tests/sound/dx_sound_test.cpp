#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "media/assets/asset_loaders.h"
#include "media/assets/wave_collection.h"
#include "media/sound/dx_sound.h"
#include "media/sound/dx_wave_list.h"
#include "media/sound/sound_errors.h"
#include "tests/support/test_environment.h"

namespace velmora {
namespace {

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A mono 22050 Hz 16-bit wave holding one level, as long as asked.
TWave ToneWave(int milliseconds, int16_t level) {
    const uint32_t samples = static_cast<uint32_t>(22050 * milliseconds / 1000);
    std::vector<uint8_t> file;
    file.insert(file.end(), {'R', 'I', 'F', 'F'});
    PutLe(file, 36 + samples * 2, 4);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(file, 16, 4);
    PutLe(file, 1, 2);  // PCM
    PutLe(file, 1, 2);  // mono
    PutLe(file, 22050, 4);
    PutLe(file, 44100, 4);
    PutLe(file, 2, 2);
    PutLe(file, 16, 2);
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    PutLe(file, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        PutLe(file, static_cast<uint16_t>(level), 2);
    return LoadWave(file);
}

// The game's four names with sounds long enough to overlap for certain.
void AddGameWaves(TWaveCollection& waves) {
    waves.Add("row", ToneWave(150, 6000));
    waves.Add("Drop", ToneWave(400, 6000));
    waves.Add("rotate", ToneWave(60, 6000));
    waves.Add("move", ToneWave(300, 6000));
}

// Waits (up to a generous limit) until no copy of the item sounds any more.
bool WaitUntilSilent(const TDXWaveList& list, const TWaveCollectionItem& item) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
        bool playing = false;
        for (size_t k = 0; k < list.CopyCount(item); ++k)
            playing |= list.CopyPlaying(item, k);
        if (!playing) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Waits (up to a generous limit) for the event saying that the last sound has ended.
bool WaitForSilenceEvent() {
    const Uint64 limit = SDL_GetTicks64() + 10000;
    SDL_Event event;
    for (Uint64 now = SDL_GetTicks64(); now < limit; now = SDL_GetTicks64()) {
        if (SDL_WaitEventTimeout(&event, static_cast<int>(limit - now)) == 1 &&
            event.type == TDXSound::SilenceEvent()) {
            return true;
        }
    }
    return false;
}

// Sound through SDL's disk driver, which writes everything played to a file.
class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        outputPath = ::testing::TempDir() + "velmora_" + info->name() + ".raw";
        test::SetEnvironment("SDL_AUDIODRIVER", "disk");
        test::SetEnvironment("SDL_DISKAUDIOFILE", outputPath.c_str());
        // The queue the device's silence event comes through, as in the game's event loop.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        AddGameWaves(waves);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        std::remove(outputPath.c_str());
    }

    std::vector<uint8_t> Output() const {
        std::ifstream in(outputPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string outputPath;
    TWaveCollection waves;
    TDXSound sound;
    TDXWaveList list{sound, waves};
};

TEST_F(SoundTest, OverlappingPlaysMakeCopiesAndIdleCopiesAreReused) {
    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    const TWaveCollectionItem& move = list.FindWave("move");
    ASSERT_TRUE(list.Loaded(move));

    for (int i = 0; i < 3; ++i)
        list.PlaySound("move");
    ASSERT_EQ(list.CopyCount(move), 3u);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(list.CopyPlaying(move, k)) << "copy " << k;

    ASSERT_TRUE(WaitUntilSilent(list, move));
    list.PlaySound("move");
    EXPECT_EQ(list.CopyCount(move), 3u) << "copies are kept, never made anew";
    EXPECT_TRUE(list.CopyPlaying(move, 0));
    EXPECT_FALSE(list.CopyPlaying(move, 1));
    EXPECT_FALSE(list.CopyPlaying(move, 2));

    // Other sounds have copies of their own.
    EXPECT_EQ(list.CopyCount(list.FindWave("row")), 0u);
}

TEST_F(SoundTest, NamesMatchRegardlessOfCase) {
    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    const TWaveCollectionItem& drop = waves.Item(1);
    list.PlaySound("drop");
    list.PlaySound("DROP");
    EXPECT_EQ(list.CopyCount(drop), 2u);
    EXPECT_TRUE(list.CopyPlaying(drop, 1));

    try {
        list.PlaySound("bang");
        FAIL() << "an unknown name must be refused";
    } catch (const EWaveCollectionError& error) {
        EXPECT_STREQ(error.what(), "Wave 'bang' not found");
    }
}

TEST_F(SoundTest, PlayedSoundsReachTheOutput) {
    const auto heard = [](const std::vector<uint8_t>& bytes) {
        for (uint8_t b : bytes) {
            if (b != 0) return true;
        }
        return false;
    };

    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sound.Finalize();
    EXPECT_FALSE(list.Loaded(waves.Item(0)));
    const std::vector<uint8_t> silence = Output();
    EXPECT_FALSE(silence.empty());
    EXPECT_FALSE(heard(silence));

    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    list.PlayWave(list.FindWave("rotate"), true);
    EXPECT_FALSE(list.CopyPlaying(list.FindWave("rotate"), 0)) << "waited for the end";
    sound.Finalize();
    EXPECT_TRUE(heard(Output()));
}

TEST_F(SoundTest, WithoutADeviceTheGameRunsSilentlyAndSaysNothing) {
    test::SetEnvironment("SDL_AUDIODRIVER", "no-such-driver");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(sound.AutoInitialize());
    list.PlaySound("move");
    list.PlayWave(list.FindWave("row"), true);
    const std::string said =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "");
    EXPECT_FALSE(sound.Initialized());
    sound.RestWhenSilent();
    EXPECT_FALSE(sound.Resting());
    EXPECT_FALSE(list.Loaded(list.FindWave("move")));
    EXPECT_EQ(list.CopyCount(list.FindWave("move")), 0u);

    EXPECT_THROW(sound.Initialize(), EDirectSoundError);
}

TEST_F(SoundTest, AWaveThatCannotBePreparedLeavesTheDeviceClosed) {
    TWaveCollection broken;
    broken.Add("empty", TWave{});  // no file to make a sound from
    TDXWaveList brokenList(sound, broken);
    EXPECT_FALSE(sound.AutoInitialize());
    EXPECT_FALSE(sound.Initialized());
    EXPECT_FALSE(list.Loaded(waves.Item(0)));
    try {
        sound.Initialize();
        FAIL() << "expected an error";
    } catch (const EDirectSoundError& error) {
        EXPECT_STREQ(error.what(), "Sound Buffer cannot be made");
    }
}

TEST_F(SoundTest, ListsMadeWhileTheDeviceIsOpenArePreparedAtOnce) {
    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    TDXWaveList builtIn(sound, BuiltInWaves());
    for (const char* name : {"row", "Drop", "rotate", "move"}) {
        EXPECT_TRUE(builtIn.Loaded(builtIn.FindWave(name))) << name;
    }
    builtIn.PlaySound("drop");
    EXPECT_EQ(builtIn.CopyCount(builtIn.FindWave("Drop")), 1u);
    // An item of another collection is not this list's to play.
    builtIn.PlayWave(waves.Item(3), false);
    EXPECT_EQ(list.CopyCount(waves.Item(3)), 0u);
}

// The largest sample magnitude of 16-bit little-endian samples.
int PeakOf(const std::vector<uint8_t>& bytes) {
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto s = static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8));
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

size_t FullScaleSamples(const std::vector<uint8_t>& bytes) {
    size_t n = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto s = static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8));
        n += s >= 32767 || s <= -32768 ? 1 : 0;
    }
    return n;
}

// The game's own sounds: alone each is as loud as it was made; all of them at once, twice
// over, still stay within full scale.
TEST_F(SoundTest, TheGamesSoundsNeverReachFullScale) {
    const TWaveCollection& builtIn = BuiltInWaves();
    TDXWaveList game(sound, builtIn);
    int loudest = 0;
    for (size_t i = 0; i < builtIn.Count(); ++i)
        loudest = std::max(loudest, PeakOf(builtIn.Item(i).Wave().Samples));
    ASSERT_GT(loudest, 10000);

    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    for (size_t i = 0; i < builtIn.Count(); ++i)
        game.PlayWave(builtIn.Item(i), true);
    sound.Finalize();
    // Within what resampling the 22050 Hz waves to the device's rate overshoots.
    EXPECT_NEAR(PeakOf(Output()), loudest, 0.05 * loudest) << "a sound alone";

    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    sound.RestWhenSilent();  // the overlap wakes a resting device
    ASSERT_TRUE(sound.Resting());
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"row", "drop", "rotate", "move"})
            game.PlaySound(name);
    }
    for (size_t i = 0; i < builtIn.Count(); ++i)
        ASSERT_TRUE(WaitUntilSilent(game, builtIn.Item(i)));
    sound.Finalize();
    const std::vector<uint8_t> overlap = Output();
    EXPECT_EQ(FullScaleSamples(overlap), 0u);
    EXPECT_GT(PeakOf(overlap), loudest) << "the overlap is heard louder than one sound";
}

// The samples from the first sounding one to the last, of 16-bit little-endian output.
std::vector<int16_t> Audible(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> samples;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    const auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s; });
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [](int16_t s) { return s; });
    if (first == samples.end()) return {};
    return {first, last.base()};
}

// 44100 Hz 16-bit stereo, what the sound device asks the disk driver for.
double SecondsOf(const std::vector<uint8_t>& bytes) {
    return static_cast<double>(bytes.size()) / (44100.0 * 2 * 2);
}

TEST_F(SoundTest, TheDeviceRestsWhileSilentAndTheNextSoundPlaysInFull) {
    // What the sound sounds like from a device that never rests.
    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    list.PlayWave(list.FindWave("rotate"), true);
    sound.Finalize();
    const std::vector<int16_t> reference = Audible(Output());
    ASSERT_GT(reference.size(), 2u * 44100 * 50 / 1000) << "the 60 ms sound was heard";
    SDL_FlushEvent(TDXSound::SilenceEvent());  // that sound's end

    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    EXPECT_FALSE(sound.Resting());
    sound.RestWhenSilent();
    EXPECT_TRUE(sound.Resting()) << "nothing has played yet";
    SDL_Delay(300);
    list.PlaySound("rotate");
    EXPECT_FALSE(sound.Resting()) << "a sound wakes the device";
    sound.RestWhenSilent();
    EXPECT_FALSE(sound.Resting()) << "no rest while a sound plays";
    ASSERT_TRUE(WaitForSilenceEvent());
    EXPECT_FALSE(list.CopyPlaying(list.FindWave("rotate"), 0));
    sound.RestWhenSilent();
    EXPECT_TRUE(sound.Resting()) << "rests once the sound has ended";
    SDL_Delay(300);
    sound.Finalize();  // closing while resting must not wait for ever
    EXPECT_FALSE(sound.Resting());

    const std::vector<uint8_t> output = Output();
    EXPECT_EQ(Audible(output), reference) << "the whole sound, from its first sample";
    // A resting device writes nothing: the 600 ms of rest are not in the output.
    EXPECT_LT(SecondsOf(output), 0.3) << SecondsOf(output) << " s written";
}

TEST_F(SoundTest, ALongRestClosesTheOutputAndTheNextSoundOpensItAndPlaysInFull) {
    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    list.PlayWave(list.FindWave("rotate"), true);
    sound.Finalize();
    const std::vector<int16_t> reference = Audible(Output());
    ASSERT_FALSE(reference.empty());
    SDL_FlushEvent(TDXSound::SilenceEvent());

    sound.SetCloseAfter(200);
    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    EXPECT_EQ(sound.MillisecondsUntilClose(), -1) << "not resting yet";
    sound.RestWhenSilent();
    const int due = sound.MillisecondsUntilClose();
    EXPECT_GT(due, 100);
    EXPECT_LE(due, 200);
    sound.RestWhenSilent();
    EXPECT_TRUE(sound.OutputOpen()) << "a short rest keeps the output";
    SDL_Delay(250);
    EXPECT_EQ(sound.MillisecondsUntilClose(), 0);
    sound.RestWhenSilent();
    EXPECT_FALSE(sound.OutputOpen());
    EXPECT_TRUE(sound.Resting());
    EXPECT_EQ(sound.MillisecondsUntilClose(), -1) << "nothing left to close";

    // The disk driver starts its file anew as the output opens again.
    list.PlayWave(list.FindWave("rotate"), true);
    EXPECT_TRUE(sound.OutputOpen());
    EXPECT_FALSE(sound.Resting());
    sound.Finalize();
    EXPECT_EQ(Audible(Output()), reference) << "the whole sound, from its first sample";

    // Opened ahead of a sound that may come, the output rests awake, then closes again.
    SDL_FlushEvent(TDXSound::SilenceEvent());
    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    sound.RestWhenSilent();
    SDL_Delay(250);
    sound.RestWhenSilent();
    ASSERT_FALSE(sound.OutputOpen());
    sound.OpenAhead();
    EXPECT_TRUE(sound.OutputOpen());
    EXPECT_TRUE(sound.Resting());
    EXPECT_GT(sound.MillisecondsUntilClose(), 100) << "a new rest";
    list.PlayWave(list.FindWave("rotate"), true);
    sound.Finalize();
    EXPECT_EQ(Audible(Output()), reference);
}

TEST_F(SoundTest, OnlyTheEndOfTheLastOverlappingSoundLetsTheDeviceRest) {
    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    sound.RestWhenSilent();
    ASSERT_TRUE(sound.Resting());
    const TWaveCollectionItem& move = list.FindWave("move");  // 300 ms
    list.PlaySound("move");
    list.PlaySound("rotate");  // 60 ms: its end is no silence yet
    list.PlaySound("move");
    EXPECT_EQ(list.CopyCount(move), 2u);
    EXPECT_TRUE(list.CopyPlaying(move, 0));
    EXPECT_TRUE(list.CopyPlaying(move, 1));

    ASSERT_TRUE(WaitForSilenceEvent());
    EXPECT_FALSE(list.CopyPlaying(move, 0));
    EXPECT_FALSE(list.CopyPlaying(move, 1));
    sound.RestWhenSilent();
    EXPECT_TRUE(sound.Resting());

    // Opened again after closing at rest, the device starts awake and plays.
    sound.Finalize();
    ASSERT_TRUE(sound.AutoInitialize()) << SDL_GetError();
    EXPECT_FALSE(sound.Resting());
    list.PlayWave(move, true);
    EXPECT_FALSE(list.CopyPlaying(move, 0)) << "played to its end";
}

}  // namespace
}  // namespace velmora
