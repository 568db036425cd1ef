#include "media/timer/millisecond_clock.h"

#include <chrono>

namespace velmora {

uint32_t SteadyMillisecondClock::Now() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    // Keeping the low 32 bits is the intended wrap.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

}  // namespace velmora
