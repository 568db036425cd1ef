/*
 * Drives the frame timer by polling, measuring every due time from lastTick_. polling_ is set only
 * while both running_ and appActive_ hold. SetEnabled and Activate restart lastTick_ at the
 * current time, so time spent off or inactive never counts as lag.
 */
#include "media/timer/dx_timer.h"

#include <algorithm>
#include <limits>

namespace velmora {

void TDXTimer::SetEnabled(bool enabled) {
    if (enabled == running_) return;
    running_ = false;
    polling_ = false;
    if (!enabled) return;
    // While the application is inactive, only running_ is set, and Activate starts polling later.
    if (appActive_) StartPolling();
    running_ = true;
}

void TDXTimer::StartPolling() {
    lastTick_ = clock_.Now();
    polling_ = true;
}

void TDXTimer::Activate() {
    if (appActive_) return;
    appActive_ = true;
    if (running_) StartPolling();
}

void TDXTimer::Deactivate() {
    if (!appActive_) return;
    appActive_ = false;
    polling_ = false;
}

std::optional<uint32_t> TDXTimer::MillisecondsUntilDue() {
    if (!polling_) return std::nullopt;
    const uint32_t elapsed = clock_.Now() - lastTick_;
    return elapsed >= FrameInterval ? 0 : FrameInterval - elapsed;
}

bool TDXTimer::Poll() {
    if (!polling_) return false;
    const uint32_t now = clock_.Now();
    const uint32_t elapsed = now - lastTick_;
    if (elapsed < FrameInterval) return false;
    lastTick_ = now;
    // An elapsed time of 130 ms gives a lag of 2; the 30 ms remainder is dropped because lastTick_
    // becomes now.
    const uint32_t lag =
        std::clamp<uint32_t>(elapsed / FrameInterval, 1, std::numeric_limits<int>::max());
    if (OnTimer) OnTimer(*this, static_cast<int>(lag));
    return true;
}

uint32_t TDXTimer::TicksOverdue() {
    if (!polling_) return 0;
    return (clock_.Now() - lastTick_) / FrameInterval;
}

void TDXTimer::PassTicks(uint32_t ticks) {
    if (polling_) lastTick_ += ticks * FrameInterval;
}

}  // namespace velmora
