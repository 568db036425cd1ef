#include "media/sound/dx_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <bit>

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

// What SDL_RegisterEvents gives when no event type is left.
constexpr uint32_t NoEvent = static_cast<uint32_t>(-1);

// SDL 2 numbers open devices from 1 and keeps fewer than this many open at once.
constexpr SDL_AudioDeviceID DeviceIdLimit = 32;

// The ids of the audio devices open now, one bit per id.
uint32_t OpenDeviceIds() {
    uint32_t open = 0;
    for (SDL_AudioDeviceID id = 1; id < DeviceIdLimit; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) open |= 1u << id;
    }
    return open;
}

// Runs on the audio thread, in the middle of a mix and with the device locked, whenever a
// channel has played to its end (and on the main thread when a sound is cut off). It must not
// wait for the device or for the main thread, so it decides nothing: once nothing plays any
// more it only posts the event that brings a waiting event loop round to RestWhenSilent.
void SDLCALL ChannelFinished(int) {
    if (Mix_Playing(-1) != 0) return;
    SDL_Event event{};
    event.type = TDXSound::SilenceEvent();
    SDL_PushEvent(&event);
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
        const uint32_t openBefore = OpenDeviceIds();
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, MixerChunkSamples) != 0) {
            throw EDirectSoundError(Tr("SDL_mixer cannot be initialized"));
        }
        initialized_ = true;
        // SDL_mixer 2.6 does not tell which device it opened: the one that has just opened.
        // Should that be unclear, the device simply never rests.
        const uint32_t opened = OpenDeviceIds() & ~openBefore;
        deviceId_ = std::has_single_bit(opened) ? std::countr_zero(opened) : 0;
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
        if (deviceId_ != 0 && SilenceEvent() != NoEvent) Mix_ChannelFinished(&ChannelFinished);
        for (TDXWaveList* list : lists_)
            list->MakeSounds();
    } catch (...) {
        // Nothing stays half open: the device is either usable or closed.
        Finalize();
        throw;
    }
}

void TDXSound::Finalize() {
    if (initialized_) {
        Mix_ChannelFinished(nullptr);
        // Closing waits for the audio thread, which a rest keeps asleep on the device's lock.
        Wake();
    }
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
    deviceId_ = 0;
    limiter_.reset();
}

uint32_t TDXSound::SilenceEvent() {
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

void TDXSound::RestWhenSilent() {
    if (resting_ || deviceId_ == 0 || Mix_Playing(-1) != 0) return;
    // Holding the device's lock stops its audio thread before its next mix, asleep on the
    // lock until Wake lets go. Pausing would not do: a paused SDL 2 device still wakes every
    // period (about 86 times a second here) to write silence. A real device simply runs dry
    // meanwhile: the last thing it was given ends in silence, so nothing clicks. Sounds are
    // only ever started on this thread, whose own mixer calls may take the lock again.
    SDL_LockAudioDevice(deviceId_);
    resting_ = true;
    restStart_ = SDL_GetTicks64();
}

void TDXSound::Wake() {
    if (!resting_) return;
    // Still locked, so the limiter is not running: it catches up with the rest first.
    if (limiter_) limiter_->Rest(SDL_GetTicks64() - restStart_);
    resting_ = false;
    SDL_UnlockAudioDevice(deviceId_);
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
