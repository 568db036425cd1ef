#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "game/ports.h"
#include "media/timer/millisecond_clock.h"

namespace velmora {

class TDXTimer;

// The tick handler: the timer that fired and how many whole intervals passed since the
// previous tick (at least 1).
using TDXTimerEvent = std::function<void(TDXTimer& Sender, int LagCount)>;

// The frame timer. It never waits by itself: the application's event loop asks how long it
// may sleep (MillisecondsUntilDue), waits for events up to then, and calls Poll. A tick
// fires at the first Poll at or after one Interval since the previous tick (or since the
// timer was started), so lateness is never made up.
//
// The timer ticks only while the application is active; the application reports its
// activation through Activate and Deactivate.
class TDXTimer final : public TimerPort {
  public:
    // The clock must outlive the timer. The application counts as active until told
    // otherwise.
    explicit TDXTimer(MillisecondClock& clock) : clock_(clock) {}
    ~TDXTimer() override { SetEnabled(false); }
    TDXTimer(const TDXTimer&) = delete;
    TDXTimer& operator=(const TDXTimer&) = delete;

    // The game's frame: 20 ticks a second.
    static constexpr uint32_t FrameInterval = 50;
    uint32_t Interval() const override { return FrameInterval; }

    // Switching on restarts the timer (the first tick comes one Interval later); setting
    // the current value does nothing.
    bool Enabled() const override { return running_; }
    void SetEnabled(bool enabled) override;

    TDXTimerEvent OnTimer;

    // The application's activation notices.
    void Activate();
    void Deactivate();

    // How long the event loop may sleep before the next tick is due: 0 when due now,
    // nothing when no tick can come until the timer is switched on or the application
    // becomes active.
    std::optional<uint32_t> MillisecondsUntilDue();

    // Fires OnTimer when a tick is due; returns whether it fired.
    bool Poll();
    // Whole intervals since the last tick: the ticks whose time has come (0 while not
    // polling).
    uint32_t TicksOverdue();
    // Counts that many ticks as fired on time without firing them, for ticks the application
    // slept through and passed itself: the next is due one Interval after the last of them.
    void PassTicks(uint32_t ticks);

  private:
    void StartPolling();

    MillisecondClock& clock_;
    bool appActive_ = true;
    bool running_ = false;
    bool polling_ = false;  // waiting for the next tick: on, and the application active
    uint32_t lastTick_ = 0;
};

}  // namespace velmora
