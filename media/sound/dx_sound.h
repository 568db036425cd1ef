#pragma once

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

  private:
    friend class TDXWaveList;
    void Bind(TDXWaveList& list) { lists_.push_back(&list); }
    void Unbind(TDXWaveList& list);
    // A mixer channel of its own for one more copy of a sound.
    int NewChannel();
    // The volume a copy plays at: a share of full volume when the limiter restores the
    // level after mixing (see MixLimiter), else full volume.
    int CopyVolume() const;

    std::vector<TDXWaveList*> lists_;
    bool initialized_ = false;
    bool subsystemStarted_ = false;
    int channelsInUse_ = 0;
    // Works on the mixed output in the audio thread while the device is open.
    std::optional<MixLimiter> limiter_;
};

}  // namespace velmora
