#pragma once

#include <cstdint>
#include <random>

#include "engine/random_source.h"

namespace velmora {

// A whole number from 0 to n - 1 (1 <= n) out of a generator of 32-bit words: the word times
// n, its upper half kept, and the few products that would favour some numbers drawn again.
// Written out here, not taken from <random>'s distributions, because each C++ library maps
// words to a range in its own way; the generators themselves are fixed by the standard. So one
// seed gives the same numbers, and the same title figures, in every build.
template <typename Words>
uint32_t UniformBelow(Words& words, uint32_t n) {
    uint64_t product = uint64_t{static_cast<uint32_t>(words())} * n;
    auto low = static_cast<uint32_t>(product);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;  // 2^32 mod n: the surplus of short ranges
        while (low < threshold) {
            product = uint64_t{static_cast<uint32_t>(words())} * n;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

// Chance from a seed: a Mersenne twister, whose words the standard fixes, through UniformBelow.
class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(uint32_t seed = std::mt19937::default_seed) : words_(seed) {}
    void Seed(uint32_t seed) { words_.seed(seed); }
    int Random(int n) override {
        return static_cast<int>(UniformBelow(words_, static_cast<uint32_t>(n)));
    }

  private:
    std::mt19937 words_;
};

}  // namespace velmora
