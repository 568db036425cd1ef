#pragma once

#include <cstdint>
#include <string_view>

#include "game/game.h"

namespace velmora {

// The services a benchmarked game needs and nobody answers: no keys held, no sound, no
// scores kept, and a small fixed random sequence so every run plays the same pieces.
class BenchPorts : public InputPort,
                   public SoundPort,
                   public TimerPort,
                   public HighScoreStore,
                   public ShellPort,
                   public RandomSource {
  public:
    explicit BenchPorts(uint32_t seed) : seed_(seed) {}
    void UpdateInput() override {}
    bool IsHeld(InputState) const override { return false; }
    void PlaySound(std::string_view) override {}
    void SetEnabled(bool) override {}
    bool Enabled() const override { return true; }
    uint32_t Interval() const override { return 50; }
    void SaveHighScore(int32_t) override {}
    void SetPauseGlyph(int) override {}
    void SetSoundGlyph(int) override {}
    void SwitchDisplayMode(bool) override {}
    int Random(int n) override {
        seed_ = seed_ * 1103515245u + 12345u;
        return static_cast<int>((seed_ >> 16) % static_cast<uint32_t>(n));
    }

  private:
    uint32_t seed_;
};

}  // namespace velmora
