#pragma once

#include <SDL_audio.h>

namespace velmora {

// The one format everything is mixed in: the sounds are converted to it once, as they are
// prepared, and SDL converts the mix for an output that wants another.
constexpr int MixFrequency = 44100;
constexpr SDL_AudioFormat MixFormat = AUDIO_S16SYS;
constexpr int MixChannels = 2;

}  // namespace velmora
