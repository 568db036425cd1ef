#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "media/sound/mix_limiter.h"

namespace velmora {

class TDXWaveList;

// The sound device: SDL's default audio output, mixed here. Closed until opened; every
// channel (one copy of a sound playing) belongs to the device, handed out to the sound lists
// one copy at a time.
class TDXSound {
  public:
    // How long the device rests asleep before it is closed, so that the sound server drops
    // the stream and the card can suspend. Shorter rests, between the sounds of a game, keep
    // the stream so that the next sound starts at once.
    static constexpr uint32_t DefaultCloseAfterMs = 3000;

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
    // prepared, EDXSoundError when the opened device cannot take the mix's format.
    void Initialize();
    // Stops every sound, frees the lists' sounds and closes the device.
    void Finalize();
    bool Initialized() const { return initialized_; }

    // Puts the open device to rest once no sound is playing, so that its audio thread stops
    // waking to mix silence; the next sound wakes it. A rest that has lasted CloseAfter
    // closes the output itself; the next sound opens it again. For the event loop, on the
    // thread that plays the sounds; cheap when resting already or while something plays.
    void RestWhenSilent();
    bool Resting() const { return resting_; }
    // Whether the output is open now: false before Initialize and after a long rest.
    bool OutputOpen() const { return device_ != 0; }
    // The time until RestWhenSilent would close the resting output, or -1 when it has
    // nothing to do later; for the event loop's wait.
    int MillisecondsUntilClose() const;
    // Opens an output closed by a long rest, to rest again, awake to the next sound at once
    // (a closed output takes some milliseconds to open); for a sound that may soon come.
    void OpenAhead();
    void SetCloseAfter(uint32_t milliseconds) { closeAfterMs_ = milliseconds; }
    // The event posted when the last playing sound has ended, so that an event loop asleep in
    // its wait comes round to RestWhenSilent. It needs no handling of its own.
    static uint32_t SilenceEvent();

  private:
    friend class TDXWaveList;
    // One copy of a sound: what it plays, and how far. Written by the thread that plays the
    // sounds with the device locked, read and advanced by the audio thread.
    struct Channel {
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        uint32_t position = 0;
        int volume = 0;
        bool looped = false;
        bool playing = false;
    };

    void Bind(TDXWaveList& list) { lists_.push_back(&list); }
    void Unbind(TDXWaveList& list);
    // A channel of its own for one more copy of a sound.
    int NewChannel();
    // Plays length bytes of the mix's format from data on the channel, from their start.
    void Play(int channel, const uint8_t* data, uint32_t length, bool looped);
    void Halt(int channel);
    bool Playing(int channel) const;
    bool AnyPlaying() const;
    // The volume a copy plays at: a share of full volume, the limiter restoring the level
    // after mixing (see MixLimiter).
    static int CopyVolume();
    // Ends a short rest; a sound just started then plays from the device's very next mix.
    void Wake();
    // Opens the output, its audio thread mixing at once or once started.
    bool OpenOutput(bool start);
    // Keeps the audio thread out of the channels (a no-op with the output closed).
    void Lock() const;
    void Unlock() const;
    void CloseOutput();
    static void Mix(void* self, uint8_t* stream, int length);

    std::vector<TDXWaveList*> lists_;
    std::vector<Channel> channels_;
    bool initialized_ = false;
    bool subsystemStarted_ = false;
    uint32_t device_ = 0;
    bool resting_ = false;
    uint64_t restStart_ = 0;  // SDL_GetTicks64 when the rest began
    uint32_t closeAfterMs_ = DefaultCloseAfterMs;
    // Works on the mixed output in the audio thread while the device is open.
    std::optional<MixLimiter> limiter_;
};

}  // namespace velmora
