#pragma once

namespace velmora {

// Where chance comes from. The game takes every random number through this, so tests and
// the replay tool can feed chosen values.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A uniformly distributed whole number from 0 to n - 1 (n >= 1).
    virtual int Random(int n) = 0;
};

}  // namespace velmora
