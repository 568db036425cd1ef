#pragma once

// What every fuzz target does when a promise of the code under test is broken: say which one
// and stop, so libFuzzer keeps the input as a crash.

#include <cstdio>
#include <cstdlib>

namespace velmora::fuzz {

inline void Check(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

}  // namespace velmora::fuzz
