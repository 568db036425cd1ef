#pragma once

#include <cstdint>

#include "game/game.h"
#include "game/null_ports.h"

namespace velmora {

// The services a benchmarked game needs and nobody answers: no keys held, no sound, no
// scores kept, and a small fixed random sequence so every run plays the same pieces.
class BenchPorts : public NullServices, public RandomSource {
  public:
    explicit BenchPorts(uint32_t seed) : seed_(seed) {}
    int Random(int n) override {
        seed_ = seed_ * 1103515245u + 12345u;
        return static_cast<int>((seed_ >> 16) % static_cast<uint32_t>(n));
    }

  private:
    uint32_t seed_;
};

}  // namespace velmora
