#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "game/ports.h"

// Stand-ins for the services a game needs where nobody answers them, for the replay tool, the
// benchmarks and the tests. Each one can be taken alone or all at once as NullServices.
namespace velmora {

// No key is ever held.
class NullInput : public InputPort {
  public:
    void UpdateInput() override {}
    bool IsHeld(InputState) const override { return false; }
};

// Held states as the caller sets them; the game sees them at its next input refresh, as with
// the real input layer.
class LatchedInput : public InputPort {
  public:
    void Hold(InputStates states) { pending_ = states; }
    void Hold(std::initializer_list<InputState> states) {
        InputStates held;
        for (InputState s : states)
            held.set(s);
        pending_ = held;
    }
    void Release() { pending_ = {}; }
    void UpdateInput() override {
        current_ = pending_;
        ++updates;
    }
    bool IsHeld(InputState state) const override { return current_.test(state); }

    int updates = 0;  // refreshes so far

  private:
    InputStates pending_;
    InputStates current_;
};

class NullSound : public SoundPort {
  public:
    void PlaySound(std::string_view) override {}
};

// A frame timer with no clock behind it: it keeps only whether it is on. The game's ticks are
// driven by whoever holds it.
class NullTimer : public TimerPort {
  public:
    explicit NullTimer(bool enabled = false) : enabled_(enabled) {}
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    uint32_t Interval() const override { return 50; }

  private:
    bool enabled_;
};

class NullStore : public HighScoreStore {
  public:
    void SaveHighScore(int32_t) override {}
};

// No window: glyphs and display modes have nothing to change.
class NullShell : public ShellPort {
  public:
    void SetPauseGlyph(int) override {}
    void SetSoundGlyph(int) override {}
    void SwitchDisplayMode(bool) override {}
};

// A small linear congruential generator: the same seed gives the same piece kinds and title
// figures, run after run and on every machine.
class LcgRandom : public RandomSource {
  public:
    explicit LcgRandom(uint32_t seed) : state_(seed) {}
    int Random(int n) override {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) % static_cast<uint32_t>(n));
    }

  private:
    uint32_t state_;
};

// Every service but the display, the painter and the random source, answered by nobody.
class NullServices : public NullInput,
                     public NullSound,
                     public NullTimer,
                     public NullStore,
                     public NullShell {};

}  // namespace velmora
