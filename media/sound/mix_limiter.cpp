/*
 * Restores the mix's level by MixHeadroom and holds each frame at or under Ceiling. The gain drops
 * at once and recovers exponentially. gain_ carries over between calls, so Process and Rest must
 * share release_.
 */
#include "media/sound/mix_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velmora {

namespace {

constexpr float ReleaseSeconds = 0.05f;

}  // namespace

MixLimiter::MixLimiter(int sampleRate, int channels)
    : sampleRate_(std::max(sampleRate, 1)),
      channels_(std::max(channels, 1)),
      release_(1.0f - std::exp(-1.0f / (ReleaseSeconds * static_cast<float>(sampleRate_)))) {}

void MixLimiter::Process(int16_t* samples, size_t count) {
    const size_t channels = static_cast<size_t>(channels_);
    // A last frame with fewer samples than channels is left unchanged.
    for (size_t frame = 0; frame + channels <= count; frame += channels) {
        int peak = 0;
        for (size_t c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(static_cast<int>(samples[frame + c])));
        const float loud = static_cast<float>(peak * MixHeadroom);
        // A peak of 10000 times 4 is 40000, which is over 30000, so wanted is 0.75 and the samples
        // are scaled by 3, giving exactly 30000.
        const float wanted = loud > Ceiling ? Ceiling / loud : 1.0f;
        if (wanted < gain_) {
            gain_ = wanted;
        } else {
            gain_ += (wanted - gain_) * release_;
        }
        const float scale = gain_ * MixHeadroom;
        for (size_t c = 0; c < channels; ++c) {
            const float v = std::nearbyint(static_cast<float>(samples[frame + c]) * scale);
            samples[frame + c] = static_cast<int16_t>(
                std::clamp(v, -static_cast<float>(Ceiling), static_cast<float>(Ceiling)));
        }
    }
}

void MixLimiter::Rest(uint64_t milliseconds) {
    // Each silent frame takes the same share of the way back to full gain.
    const double frames = static_cast<double>(milliseconds) * sampleRate_ / 1000.0;
    // This is the closed form of frames steps of gain_ += (1 - gain_) * release_, which is what
    // Process does when wanted is 1.
    const double left = std::pow(1.0 - static_cast<double>(release_), frames);
    gain_ = static_cast<float>(1.0 - (1.0 - static_cast<double>(gain_)) * left);
}

}  // namespace velmora
