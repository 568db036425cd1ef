#include "app/loop_schedule.h"

#include <algorithm>

namespace velmora {
namespace {

// The sooner of two waits, -1 standing for no limit.
int Sooner(int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return std::min(a, b);
}

}  // namespace

int LoopSchedule::WaitLimit(int longestWait, std::initializer_list<int> deadlines) {
    int limit = longestWait;
    if (const auto due = timer_.MillisecondsUntilDue(); due && TickWanted())
        limit = Sooner(limit, static_cast<int>(*due + quietTicks_ * timer_.Interval()));
    for (const int deadline : deadlines)
        limit = Sooner(limit, deadline);
    return limit;
}

void LoopSchedule::PassDueQuietTicks() {
    // Most wakes have none to pass: no clock reading for them.
    if (quietTicks_ == 0) return;
    const uint32_t passed = std::min(quietTicks_, timer_.TicksOverdue());
    if (passed == 0) return;
    game_.PassQuietTicks(passed);
    timer_.PassTicks(passed);
    quietTicks_ -= passed;
}

void LoopSchedule::EventCame() {
    eventSinceTick_ = true;
    quietTicks_ = 0;
}

void LoopSchedule::PollTick() {
    if (TickWanted() && timer_.Poll()) eventSinceTick_ = false;
}

}  // namespace velmora
