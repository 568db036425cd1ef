#include "media/sound/mix_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace velmora {
namespace {

constexpr int Rate = 44100;
constexpr int Headroom = MixLimiter::MixHeadroom;

// A stereo sine burst at the mixer's level: what one copy (or a sum of copies) of a sound
// peaking at `peak` gives the mixer.
std::vector<int16_t> Burst(double peak, int frames) {
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i) {
        const double v = peak / Headroom * std::sin(2 * std::numbers::pi * 440.0 * i / Rate);
        out.push_back(static_cast<int16_t>(std::lround(v)));
        out.push_back(static_cast<int16_t>(std::lround(v)));
    }
    return out;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(MixLimiterTest, ASoundAloneKeepsItsLevel) {
    // 60 % of full scale, the loudest a single sound of the game reaches.
    MixLimiter limiter(Rate, 2);
    std::vector<int16_t> samples = Burst(0.6 * 32768, Rate / 10);
    const std::vector<int16_t> mixed = samples;
    limiter.Process(samples.data(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], mixed[i] * Headroom) << "sample " << i;
    EXPECT_NEAR(Peak(samples), 0.6 * 32768, Headroom);
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(MixLimiterTest, OverlapsStayBelowTheCeilingAndTheGainComesBack) {
    struct Case {
        const char* name;
        double peak;  // of the sum, in full scales
    };
    const Case cases[] = {{"two sounds", 1.2}, {"four sounds", 2.4}, {"mixer's own limit", 3.99}};
    for (const Case& c : cases) {
        MixLimiter limiter(Rate, 2);
        std::vector<int16_t> samples = Burst(c.peak * 32768, Rate / 10);
        limiter.Process(samples.data(), samples.size());
        EXPECT_LE(Peak(samples), MixLimiter::Ceiling) << c.name;
        EXPECT_GT(Peak(samples), MixLimiter::Ceiling * 0.95) << c.name << ": as loud as allowed";
        EXPECT_LT(limiter.Gain(), 1.0f) << c.name;

        // A quiet sound later plays at its own level again.
        std::vector<int16_t> after = Burst(0.3 * 32768, Rate / 2);
        limiter.Process(after.data(), after.size());
        EXPECT_GT(limiter.Gain(), 0.99f) << c.name;
        const std::vector<int16_t> tail(after.end() - Rate / 10, after.end());
        EXPECT_NEAR(Peak(tail), 0.3 * 32768, 0.01 * 32768) << c.name;
    }
}

TEST(MixLimiterTest, WorksFrameByFrameOverAnyChannelCount) {
    MixLimiter mono(Rate, 1);
    std::vector<int16_t> one = {8000, -8191, 100};  // 8000 x 4 is past the ceiling
    mono.Process(one.data(), one.size());
    EXPECT_LE(std::abs(one[0]), MixLimiter::Ceiling);
    EXPECT_LE(std::abs(one[1]), MixLimiter::Ceiling);

    // A loud left channel turns the right one down with it, so the image stays put.
    MixLimiter stereo(Rate, 2);
    std::vector<int16_t> two = {8191, 1000};
    stereo.Process(two.data(), two.size());
    EXPECT_LE(two[0], MixLimiter::Ceiling);
    EXPECT_LT(two[1], 1000 * Headroom);

    // A half frame at the end is left alone.
    std::vector<int16_t> odd = {1, 2, 3};
    stereo.Process(odd.data(), odd.size());
    EXPECT_EQ(odd[2], 3);
}

// While the device rests the limiter sees no output at all; afterwards its gain must be
// where the same time of silence would have brought it.
TEST(MixLimiterTest, ARestBringsTheGainBackAsSilenceWould) {
    for (int milliseconds : {0, 1, 20, 50, 400}) {
        MixLimiter rested(Rate, 2);
        MixLimiter silent(Rate, 2);
        std::vector<int16_t> overlap = Burst(2.4 * 32768, Rate / 20);
        rested.Process(overlap.data(), overlap.size());
        overlap = Burst(2.4 * 32768, Rate / 20);
        silent.Process(overlap.data(), overlap.size());
        ASSERT_LT(rested.Gain(), 0.5f);

        rested.Rest(static_cast<uint64_t>(milliseconds));
        std::vector<int16_t> silence(2 * static_cast<size_t>(Rate * milliseconds / 1000), 0);
        silent.Process(silence.data(), silence.size());
        EXPECT_NEAR(rested.Gain(), silent.Gain(), 1e-3) << milliseconds << " ms";
    }
}

}  // namespace
}  // namespace velmora
