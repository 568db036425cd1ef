#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "media/sound/mix_limiter.h"

namespace velmora {

class TDXWaveList;

// The sound device: SDL's default audio output through SDL2_mixer. Closed until opened;
// every mixer channel belongs to the device, handed out to the sound lists one copy at a
// time.
class TDXSound {
  public:
    TDXSound() = default;
    ~TDXSound();
    TDXSound(const TDXSound&) = delete;
    TDXSound& operator=(const TDXSound&) = delete;

    // Opens the device as the program starts: a device that cannot be opened, or sounds that
    // cannot be prepared, leave the game silent without a word (returns false then). Errors
    // that mean the program itself is broken still throw (EDXSoundError, SoundError).
    bool AutoInitialize();

    // Opens the device and prepares the sounds of every bound list. Throws
    // EDirectSoundError when the audio output cannot be opened or a sound cannot be
    // prepared, EDXSoundError when the opened device cannot report its format, SoundError
    // when the mixer library is older than the program was built for.
    void Initialize();
    // Stops every sound, frees the lists' sounds and closes the device.
    void Finalize();
    bool Initialized() const { return initialized_; }

    // Puts the open device to rest once no sound is playing, so that its audio thread stops
    // waking to mix silence; the next sound wakes it. For the event loop, on the thread that
    // plays the sounds; cheap when resting already or while something plays.
    void RestWhenSilent();
    bool Resting() const { return resting_; }
    // The event posted when the last playing sound has ended, so that an event loop asleep in
    // its wait comes round to RestWhenSilent. It needs no handling of its own.
    static uint32_t SilenceEvent();

  private:
    friend class TDXWaveList;
    void Bind(TDXWaveList& list) { lists_.push_back(&list); }
    void Unbind(TDXWaveList& list);
    // A mixer channel of its own for one more copy of a sound.
    int NewChannel();
    // The volume a copy plays at: a share of full volume when the limiter restores the
    // level after mixing (see MixLimiter), else full volume.
    int CopyVolume() const;
    // Ends a rest; a sound just started then plays from the device's very next mix.
    void Wake();

    std::vector<TDXWaveList*> lists_;
    bool initialized_ = false;
    bool subsystemStarted_ = false;
    int channelsInUse_ = 0;
    // The SDL device the mixer opened, 0 when it cannot be told (then it never rests).
    uint32_t deviceId_ = 0;
    bool resting_ = false;
    uint64_t restStart_ = 0;  // SDL_GetTicks64 when the rest began
    // Works on the mixed output in the audio thread while the device is open.
    std::optional<MixLimiter> limiter_;
};

}  // namespace velmora
