#include "media/timer/dx_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

class FakeClock final : public MillisecondClock {
  public:
    uint32_t Now() override { return now; }
    uint32_t now = 0;
};

// A timer on a fed clock that records the LagCount of every tick.
class TimerTest : public ::testing::Test {
  protected:
    TimerTest() {
        timer.OnTimer = [this](TDXTimer& sender, int lagCount) {
            EXPECT_EQ(&sender, &timer);
            lags.push_back(lagCount);
        };
    }

    // Moves the clock to t and polls once, as the event loop does after its wait.
    bool PollAt(uint32_t t) {
        clock.now = t;
        return timer.Poll();
    }

    FakeClock clock;
    TDXTimer timer{clock};
    std::vector<int> lags;
};

TEST_F(TimerTest, StartsOffWithTheFrameInterval) {
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 50u);
    EXPECT_FALSE(timer.MillisecondsUntilDue().has_value());
    EXPECT_FALSE(PollAt(1000));
    EXPECT_TRUE(lags.empty());
}

TEST_F(TimerTest, LateTickCountsLagAndNextTickIsMeasuredFromIt) {
    timer.SetEnabled(true);
    EXPECT_EQ(timer.MillisecondsUntilDue(), 50u);
    EXPECT_FALSE(PollAt(49));
    EXPECT_TRUE(PollAt(130));
    EXPECT_EQ(lags, std::vector<int>{2});
    EXPECT_EQ(timer.MillisecondsUntilDue(), 50u);
    EXPECT_FALSE(PollAt(179));
    EXPECT_EQ(timer.MillisecondsUntilDue(), 1u);
    EXPECT_TRUE(PollAt(185));
    EXPECT_EQ(lags, (std::vector<int>{2, 1}));
}

TEST_F(TimerTest, PassedTicksCountAsFiredOnTime) {
    EXPECT_EQ(timer.TicksOverdue(), 0u);
    timer.SetEnabled(true);
    clock.now = 130;
    EXPECT_EQ(timer.TicksOverdue(), 2u);
    timer.PassTicks(2);
    EXPECT_TRUE(lags.empty());
    EXPECT_EQ(timer.TicksOverdue(), 0u);
    EXPECT_EQ(timer.MillisecondsUntilDue(), 20u);
    EXPECT_FALSE(PollAt(149));
    EXPECT_TRUE(PollAt(150));
    EXPECT_EQ(lags, std::vector<int>{1});
    timer.Deactivate();
    clock.now = 400;
    EXPECT_EQ(timer.TicksOverdue(), 0u);
}

TEST_F(TimerTest, DueTimeReportsZeroOnceTheTickIsLate) {
    timer.SetEnabled(true);
    clock.now = 400;
    EXPECT_EQ(timer.MillisecondsUntilDue(), 0u);
    EXPECT_TRUE(timer.Poll());
    EXPECT_EQ(lags, std::vector<int>{8});
}

TEST_F(TimerTest, ClockWrapIsHarmless) {
    clock.now = 0xFFFFFFE0u;
    timer.SetEnabled(true);
    EXPECT_FALSE(PollAt(0x00000010u));  // 48 ms later, across the wrap
    EXPECT_TRUE(PollAt(0x00000062u));   // 130 ms later
    EXPECT_EQ(lags, std::vector<int>{2});
}

TEST_F(TimerTest, SwitchingOnWhileInactiveWaitsForActivation) {
    timer.Deactivate();
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(timer.MillisecondsUntilDue().has_value());
    EXPECT_FALSE(PollAt(5000));

    timer.Activate();
    EXPECT_EQ(timer.MillisecondsUntilDue(), 50u);
    EXPECT_FALSE(PollAt(5049));
    EXPECT_TRUE(PollAt(5050));
    EXPECT_EQ(lags, std::vector<int>{1});
}

TEST_F(TimerTest, ReactivationRestartsTheIntervalWithoutMakingUpLostTicks) {
    timer.SetEnabled(true);
    EXPECT_TRUE(PollAt(50));
    clock.now = 70;
    timer.Deactivate();
    EXPECT_FALSE(PollAt(2000));

    timer.Activate();
    EXPECT_FALSE(PollAt(2049));
    EXPECT_TRUE(PollAt(2050));
    EXPECT_EQ(lags, (std::vector<int>{1, 1}));
}

TEST_F(TimerTest, RepeatedActivationNoticesDoNotPostponeTheTick) {
    timer.SetEnabled(true);
    clock.now = 40;
    timer.Activate();
    EXPECT_TRUE(PollAt(50));
}

TEST_F(TimerTest, NoTickWhileOffAndSwitchingOnRestarts) {
    timer.SetEnabled(true);
    clock.now = 40;
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(timer.MillisecondsUntilDue().has_value());
    EXPECT_FALSE(PollAt(500));

    timer.SetEnabled(true);
    EXPECT_FALSE(PollAt(549));
    EXPECT_TRUE(PollAt(550));
    EXPECT_EQ(lags, std::vector<int>{1});
}

TEST_F(TimerTest, SettingTheCurrentValueDoesNothing) {
    timer.SetEnabled(true);
    clock.now = 40;
    timer.SetEnabled(true);
    EXPECT_TRUE(PollAt(50));

    timer.SetEnabled(false);
    timer.Deactivate();
    timer.SetEnabled(false);
    timer.Activate();  // still off: activation does not switch it on
    EXPECT_FALSE(timer.MillisecondsUntilDue().has_value());
}

TEST_F(TimerTest, HandlerMaySwitchTheTimerOff) {
    timer.OnTimer = [](TDXTimer& sender, int) { sender.SetEnabled(false); };
    timer.SetEnabled(true);
    EXPECT_TRUE(PollAt(50));
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(PollAt(200));
}

}  // namespace
}  // namespace velmora
