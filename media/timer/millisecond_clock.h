#pragma once

#include <cstdint>

namespace velmora {

// A millisecond clock. Readings are unsigned 32-bit and wrap around after about 49 days;
// callers subtract readings in unsigned arithmetic, so the wrap is harmless.
class MillisecondClock {
  public:
    virtual ~MillisecondClock() = default;
    virtual uint32_t Now() = 0;
};

// The host's monotonic clock: never jumps when the wall clock is set.
class SteadyMillisecondClock final : public MillisecondClock {
  public:
    uint32_t Now() override;
};

}  // namespace velmora
