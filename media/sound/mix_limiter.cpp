#include "media/sound/mix_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velmora {

namespace {

constexpr float ReleaseSeconds = 0.05f;

}  // namespace

MixLimiter::MixLimiter(int sampleRate, int channels)
    : channels_(std::max(channels, 1)),
      release_(1.0f -
               std::exp(-1.0f / (ReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void MixLimiter::Process(int16_t* samples, size_t count) {
    const size_t channels = static_cast<size_t>(channels_);
    for (size_t frame = 0; frame + channels <= count; frame += channels) {
        int peak = 0;
        for (size_t c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(static_cast<int>(samples[frame + c])));
        const float loud = static_cast<float>(peak * MixHeadroom);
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

}  // namespace velmora
