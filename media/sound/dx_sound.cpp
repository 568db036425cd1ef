#include "media/sound/dx_sound.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "i18n/translate.h"
#include "media/sound/dx_wave_list.h"
#include "media/sound/mix_format.h"
#include "media/sound/sound_errors.h"

namespace velmora {

namespace {

// Short enough that an effect starts within about 12 ms of its tick.
constexpr int MixChunkSamples = 512;

// What SDL_RegisterEvents gives when no event type is left.
constexpr uint32_t NoEvent = static_cast<uint32_t>(-1);

// How the sound server lists the game: by name, as a game, with the program's icon. SDL
// passes the name and the role; the icon reaches a PulseAudio client (pipewire-pulse too)
// only through its environment, which the client library reads as it connects.
constexpr const char* MixerName = "Velmora";
constexpr const char* MixerRole = "game";
constexpr const char* IconProperty = "application.icon_name";
constexpr const char* IconName = "org.korvelt.Velmora";

void NameTheStream() {
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, MixerName);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, MixerRole);
    const char* given = SDL_getenv("PULSE_PROP");
    std::string properties = given == nullptr ? "" : given;
    // What the user set stays theirs.
    if (properties.find(IconProperty) != std::string::npos) return;
    properties += std::string(properties.empty() ? "" : " ") + IconProperty + "=" + IconName;
    if (properties.find("media.role") == std::string::npos) {
        properties += std::string(" media.role=") + MixerRole;
    }
    SDL_setenv("PULSE_PROP", properties.c_str(), 1);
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
    try {
        NameTheStream();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            throw EDirectSoundError(Tr("SDL audio cannot be initialized"));
        }
        subsystemStarted_ = true;
        SilenceEvent();  // registered here, not first in the audio thread
        limiter_.emplace(MixFrequency, MixChannels);
        channels_.clear();
        if (!OpenOutput(true)) throw EDirectSoundError(Tr("SDL audio cannot be initialized"));
        initialized_ = true;
        for (TDXWaveList* list : lists_)
            list->MakeSounds();
    } catch (...) {
        // Nothing stays half open: the device is either usable or closed.
        Finalize();
        throw;
    }
}

bool TDXSound::OpenOutput(bool start) {
    SDL_AudioSpec wanted{};
    wanted.freq = MixFrequency;
    wanted.format = MixFormat;
    wanted.channels = MixChannels;
    wanted.samples = MixChunkSamples;
    wanted.callback = [](void* self, Uint8* stream, int length) { Mix(self, stream, length); };
    wanted.userdata = this;
    // No changes allowed: SDL converts to what the output wants, so the mix keeps one format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) return false;
    if (start) SDL_PauseAudioDevice(device_, 0);
    return true;
}

void TDXSound::CloseOutput() {
    if (device_ == 0) return;
    // Closing waits for the audio thread, which a rest keeps asleep on the device's lock.
    if (resting_) SDL_UnlockAudioDevice(device_);
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void TDXSound::Finalize() {
    // The audio thread goes first: it reads the sounds.
    CloseOutput();
    resting_ = false;
    for (TDXWaveList* list : lists_)
        list->FreeSounds();
    initialized_ = false;
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
    channels_.clear();
    limiter_.reset();
}

uint32_t TDXSound::SilenceEvent() {
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

void TDXSound::Mix(void* self, uint8_t* stream, int length) {
    TDXSound& sound = *static_cast<TDXSound*>(self);
    std::memset(stream, 0, static_cast<size_t>(length));
    const auto wanted = static_cast<uint32_t>(length);
    bool ended = false;
    bool playing = false;
    for (Channel& channel : sound.channels_) {
        uint32_t at = 0;
        while (channel.playing && at < wanted) {
            const uint32_t n = std::min(wanted - at, channel.length - channel.position);
            SDL_MixAudioFormat(stream + at, channel.data + channel.position, MixFormat, n,
                               channel.volume);
            at += n;
            channel.position += n;
            if (channel.position < channel.length) continue;
            if (channel.looped) {
                channel.position = 0;
            } else {
                channel.playing = false;
                ended = true;
            }
        }
        playing |= channel.playing;
    }
    sound.limiter_->Process(reinterpret_cast<int16_t*>(stream),
                            static_cast<size_t>(length) / sizeof(int16_t));
    // Decides nothing here, in the audio thread: once nothing plays any more it only posts
    // the event that brings a waiting event loop round to RestWhenSilent.
    if (ended && !playing && SilenceEvent() != NoEvent) {
        SDL_Event event{};
        event.type = SilenceEvent();
        SDL_PushEvent(&event);
    }
}

void TDXSound::RestWhenSilent() {
    if (!initialized_ || AnyPlaying()) return;
    if (!resting_) {
        // Holding the device's lock stops its audio thread before its next mix, asleep on
        // the lock until Wake lets go. Pausing would not do: a paused SDL 2 device still
        // wakes every period (about 86 times a second here) to write silence. A real device
        // simply runs dry meanwhile: the last thing it was given ends in silence, so nothing
        // clicks. Sounds are only ever started on this thread, whose own calls may take the
        // lock again.
        if (device_ == 0) return;
        SDL_LockAudioDevice(device_);
        resting_ = true;
        restStart_ = SDL_GetTicks64();
        return;
    }
    // A stream kept open keeps the sound server mixing and the card awake, silence or not.
    if (device_ != 0 && SDL_GetTicks64() - restStart_ >= closeAfterMs_) CloseOutput();
}

void TDXSound::OpenAhead() {
    if (!initialized_ || !resting_ || device_ != 0) return;
    const uint64_t rested = SDL_GetTicks64() - restStart_;
    if (!OpenOutput(true)) return;
    SDL_LockAudioDevice(device_);
    restStart_ = SDL_GetTicks64();
    // The limiter has not run since the rest began; the new rest counts on from here.
    limiter_->Rest(rested);
}

int TDXSound::MillisecondsUntilClose() const {
    if (!resting_ || device_ == 0) return -1;
    const uint64_t rested = SDL_GetTicks64() - restStart_;
    return rested >= closeAfterMs_ ? 0 : static_cast<int>(closeAfterMs_ - rested);
}

void TDXSound::Wake() {
    if (!resting_ || device_ == 0) return;
    // Still locked, so the limiter is not running: it catches up with the rest first.
    limiter_->Rest(SDL_GetTicks64() - restStart_);
    resting_ = false;
    SDL_UnlockAudioDevice(device_);
}

void TDXSound::Unbind(TDXWaveList& list) {
    lists_.erase(std::remove(lists_.begin(), lists_.end(), &list), lists_.end());
}

int TDXSound::CopyVolume() {
    return SDL_MIX_MAXVOLUME / MixLimiter::MixHeadroom;
}

void TDXSound::Lock() const {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void TDXSound::Unlock() const {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

int TDXSound::NewChannel() {
    // The audio thread walks the channels: they grow only while it is kept out.
    Lock();
    channels_.emplace_back();
    Unlock();
    return static_cast<int>(channels_.size()) - 1;
}

void TDXSound::Play(int channel, const uint8_t* data, uint32_t length, bool looped) {
    if (!initialized_ || length == 0) return;
    // After a long rest the output opens again, paused until the sound is in place, so its
    // first mix holds the sound's start.
    const bool reopened = resting_ && device_ == 0;
    if (reopened && !OpenOutput(false)) {
        // An output that cannot be opened again leaves the game silent, as one that never
        // opened.
        restStart_ = SDL_GetTicks64();
        return;
    }
    Lock();
    channels_[static_cast<size_t>(channel)] = Channel{data, length, 0, CopyVolume(), looped, true};
    Unlock();
    if (reopened) {
        limiter_->Rest(SDL_GetTicks64() - restStart_);
        resting_ = false;
        SDL_PauseAudioDevice(device_, 0);
    } else {
        // Started while the device may still rest, so its first mix after waking holds it.
        Wake();
    }
}

void TDXSound::Halt(int channel) {
    if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return;
    Lock();
    channels_[static_cast<size_t>(channel)].playing = false;
    Unlock();
}

bool TDXSound::Playing(int channel) const {
    if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return false;
    Lock();
    const bool playing = channels_[static_cast<size_t>(channel)].playing;
    Unlock();
    return playing;
}

bool TDXSound::AnyPlaying() const {
    Lock();
    const bool any =
        std::any_of(channels_.begin(), channels_.end(), [](const Channel& c) { return c.playing; });
    Unlock();
    return any;
}

}  // namespace velmora
