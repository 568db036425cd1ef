#include "engine/seeded_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velmora {
namespace {

// Hands out the given words in order and counts how many were taken.
struct GivenWords {
    std::vector<uint32_t> words;
    size_t taken = 0;
    uint32_t operator()() { return words.at(taken++); }
};

TEST(UniformBelow, ScalesAWordToTheRangeByItsUpperHalf) {
    struct Case {
        uint32_t word, n, expected;
    };
    for (const Case& c :
         {Case{0x0000'0000u, 1, 0}, Case{0xFFFF'FFFFu, 1, 0}, Case{0x7FFF'FFFFu, 2, 0},
          Case{0x8000'0000u, 2, 1}, Case{0x8000'0000u, 7, 3}, Case{0xFFFF'FFFFu, 7, 6}}) {
        GivenWords words{{c.word}};
        EXPECT_EQ(UniformBelow(words, c.n), c.expected) << c.word << " below " << c.n;
        EXPECT_EQ(words.taken, 1u);
    }
}

TEST(UniformBelow, DrawsAgainWhereAWordWouldFavourSomeNumbers) {
    // 2^32 mod 3 = 1: the word 0 is the one surplus word for 3 and is drawn again; the word 1
    // is not.
    GivenWords surplus{{0u, 0xFFFF'FFFFu}};
    EXPECT_EQ(UniformBelow(surplus, 3), 2u);
    EXPECT_EQ(surplus.taken, 2u);
    GivenWords kept{{1u}};
    EXPECT_EQ(UniformBelow(kept, 3), 0u);
    EXPECT_EQ(kept.taken, 1u);
}

TEST(SeededRandom, TheSameSeedGivesTheSameNumbers) {
    SeededRandom a(20261210), b(1);
    b.Seed(20261210);
    for (int i = 0; i < 100; ++i) {
        const int n = 1 + i % 9;
        const int value = a.Random(n);
        EXPECT_EQ(value, b.Random(n));
        EXPECT_GE(value, 0);
        EXPECT_LT(value, n);
    }
}

}  // namespace
}  // namespace velmora
