#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora {

// Gives the pages of freed memory back to the system. Pictures let go in the middle of the
// heap (a screen's images when another screen's come) would otherwise stay counted against
// the game until something happened to reuse them.
inline void TrimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace velmora
