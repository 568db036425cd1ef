#pragma once

#include <cstdint>

#include "game/game.h"
#include "game/stand_ins/null_ports.h"

namespace velmora {

// The services a benchmarked game needs and nobody answers: no keys held, no sound, no
// scores kept, and a small fixed random sequence so every run plays the same pieces.
class BenchPorts : public NullServices, public LcgRandom {
  public:
    explicit BenchPorts(uint32_t seed) : LcgRandom(seed) {}
};

}  // namespace velmora
