#include "media/sound/dx_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "i18n/translate.h"
#include "media/sound/dx_wave_list.h"
#include "media/sound/sound_errors.h"

namespace velmora {

namespace {

// Short enough that an effect starts within about 12 ms of its tick.
constexpr int MixerChunkSamples = 512;

bool MixerOlderThanBuilt() {
    const SDL_version* linked = Mix_Linked_Version();
    return linked == nullptr || SDL_VERSIONNUM(linked->major, linked->minor, linked->patch) <
                                    SDL_VERSIONNUM(SDL_MIXER_MAJOR_VERSION, SDL_MIXER_MINOR_VERSION,
                                                   SDL_MIXER_PATCHLEVEL);
}

void SDLCALL LimitMix(void* limiter, Uint8* stream, int length) {
    static_cast<MixLimiter*>(limiter)->Process(reinterpret_cast<int16_t*>(stream),
                                               static_cast<size_t>(length) / sizeof(int16_t));
}

}  // namespace

TDXSound::~TDXSound() {
    Finalize();
    for (TDXWaveList* list : lists_)
        list->sound_ = nullptr;
}

bool TDXSound::AutoInitialize() {
    try {
        Initialize();
        return true;
    } catch (const EDirectSoundError&) {
        return false;
    }
}

void TDXSound::Initialize() {
    if (initialized_) return;
    if (MixerOlderThanBuilt()) throw SoundError(Tr("SDL2_mixer not loaded"));
    try {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            throw EDirectSoundError(Tr("SDL audio cannot be initialized"));
        }
        subsystemStarted_ = true;
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, MixerChunkSamples) != 0) {
            throw EDirectSoundError(Tr("SDL_mixer cannot be initialized"));
        }
        initialized_ = true;
        int frequency = 0;
        int channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
            throw EDXSoundError(Tr("Primary Buffer cannot be made"));
        }
        channelsInUse_ = 0;
        // Overlapping sounds are kept within full scale after mixing; only the 16-bit output
        // the mixer is asked for is known to the limiter.
        if (format == AUDIO_S16SYS) {
            limiter_.emplace(frequency, channels);
            Mix_SetPostMix(&LimitMix, &*limiter_);
        }
        for (TDXWaveList* list : lists_)
            list->MakeSounds();
    } catch (...) {
        // Nothing stays half open: the device is either usable or closed.
        Finalize();
        throw;
    }
}

void TDXSound::Finalize() {
    for (TDXWaveList* list : lists_)
        list->FreeSounds();
    if (initialized_) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        initialized_ = false;
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
    channelsInUse_ = 0;
    limiter_.reset();
}

void TDXSound::Unbind(TDXWaveList& list) {
    lists_.erase(std::remove(lists_.begin(), lists_.end(), &list), lists_.end());
}

int TDXSound::CopyVolume() const {
    return limiter_ ? MIX_MAX_VOLUME / MixLimiter::MixHeadroom : MIX_MAX_VOLUME;
}

int TDXSound::NewChannel() {
    const int channel = channelsInUse_++;
    if (Mix_AllocateChannels(-1) < channelsInUse_) Mix_AllocateChannels(channelsInUse_);
    return channel;
}

}  // namespace velmora
