#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

// Keeps any overlap of sounds within full scale while a sound alone keeps its level.
//
// The mixer adds the playing copies at 1/MixHeadroom of their level, so that even several
// sounds at their loudest add up without the mixer's own sum saturating. The limiter then
// gives the sum back its level: alone, each sound is exactly as loud as it was made. Where
// an overlap would pass the ceiling, the gain drops at once, on that very sample, to what
// keeps the sum at the ceiling, and recovers smoothly over about 50 ms once the peak has
// passed.
//
// Why limit rather than only mix with headroom: the game's sounds peak at 60 % of full scale
// and up to four can sound together, so headroom alone would have to make every sound some
// 8 dB quieter, overlaps or not. Overlaps are short and rare; the limiter touches only them.
class MixLimiter {
  public:
    static constexpr int MixHeadroom = 4;
    // The highest level the limiter lets through: about 92 % of full scale.
    static constexpr int Ceiling = 30000;

    MixLimiter(int sampleRate, int channels);

    // Processes count interleaved 16-bit samples in place, frame by frame.
    void Process(int16_t* samples, size_t count);
    // Accounts for a time in which the device made no output at all: the gain recovers as it
    // would have over that much silence, so a sound after a rest starts where it would have.
    void Rest(uint64_t milliseconds);
    float Gain() const { return gain_; }

  private:
    int sampleRate_;
    int channels_;
    float release_;  // share of the way back to full gain per frame
    float gain_ = 1.0f;
};

}  // namespace velmora
