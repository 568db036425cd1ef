// The window shell's rules without a window: zoom, full-screen way, a stored place coming
// back, and the watch over a restored place run on a fake clock.
#include <gtest/gtest.h>

#include <vector>

#include "app/window_policy/full_screen_choice.h"
#include "app/window_policy/placement_watch.h"
#include "app/window_policy/visible_place.h"
#include "app/window_policy/zoom_choice.h"

namespace velmora {
namespace {

constexpr int ClientW = 800;
constexpr int ClientH = 629;
constexpr FrameBorders Openbox{1, 21, 1, 5};

TEST(ZoomChoice, LargestFittingZoomCountsTheFrame) {
    struct Case {
        ScreenArea usable;
        FrameBorders borders;
        int zoom;
    } cases[] = {
        {{0, 0, 1920, 1080}, Openbox, 1},  // 1258 + 26 rows do not fit 1080
        {{0, 0, 2560, 1440}, Openbox, 2}, {{0, 0, 3840, 2160}, Openbox, 3},
        {{0, 0, 1600, 1258}, {}, 2},       // exactly 2x without a frame
        {{0, 0, 1600, 1258}, Openbox, 1},  // the frame tips it over
        {{0, 0, 640, 480}, {}, 1},         // smaller than 1x still gives 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LargestFittingZoom(c.usable, c.borders, ClientW, ClientH), c.zoom)
            << c.usable.w << "x" << c.usable.h;
    }
    // A window not shown yet leaves room for a usual frame.
    EXPECT_EQ(LargestFittingZoom({0, 0, 1600, 1258}, CountedBorders({}, false), ClientW, ClientH),
              1);
    const FrameBorders shown = CountedBorders(Openbox, true);
    EXPECT_EQ(shown.top, Openbox.top);
}

TEST(ZoomChoice, StartAndStepStayWithinWhatFits) {
    EXPECT_EQ(StartZoom(2, 1, 3), 2);             // the stored zoom wins
    EXPECT_EQ(StartZoom(std::nullopt, 2, 3), 2);  // else the desktop's scale
    EXPECT_EQ(StartZoom(7, 2, 3), 2);             // a stored zoom out of range is ignored
    EXPECT_EQ(StartZoom(0, 0, 3), 1);
    EXPECT_EQ(StartZoom(3, 1, 2), 2);  // never more than fits
    EXPECT_EQ(StartZoom(std::nullopt, 3, 1), 1);

    EXPECT_EQ(SteppedZoom(1, +1, 3), 2);
    EXPECT_EQ(SteppedZoom(2, +1, 2), 2);  // would not fit
    EXPECT_EQ(SteppedZoom(3, +1, 3), 3);  // past the largest zoom
    EXPECT_EQ(SteppedZoom(1, -1, 3), 1);
    EXPECT_EQ(SteppedZoom(3, -1, 1), 2);  // shrinking is always allowed
}

TEST(ZoomChoice, DesktopScaleFromItsSettings) {
    EXPECT_EQ(ScaleFromXResources("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), 2);
    EXPECT_EQ(ScaleFromXResources("Xft.dpi: 144"), 1);
    EXPECT_EQ(ScaleFromXResources("Xft.dpi:\t288\n"), 3);
    EXPECT_EQ(ScaleFromXResources("Xcursor.size: 48\n"), 0);
    EXPECT_EQ(ScaleFromXResources("Xft.dpi:\n"), 0);
    EXPECT_EQ(ScaleFromGdkScale("2"), 2);
    EXPECT_EQ(ScaleFromGdkScale(" 3"), 3);
    EXPECT_EQ(ScaleFromGdkScale("two"), 0);
}

TEST(FullScreenChoice, SwitchesAModeOnlyOnASingleMonitor) {
    struct Case {
        FullScreenFacts facts;
        FullScreenWay way;
    } cases[] = {
        {{true, true, 1}, FullScreenWay::SwitchMode},
        {{false, true, 1}, FullScreenWay::Scaled},
        {{true, true, 2}, FullScreenWay::Scaled},  // a switch would disturb the other monitor
        {{false, true, 2}, FullScreenWay::Scaled},
        {{true, false, 2}, FullScreenWay::SwitchMode},
        {{false, false, 1}, FullScreenWay::Refused},
        // a listed mode the desktop only fakes by stretching the window is no mode
        {{true, true, 1, false}, FullScreenWay::Scaled},
        {{true, false, 1, false}, FullScreenWay::Refused},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseFullScreenWay(c.facts), c.way)
            << c.facts.exactModeOffered << c.facts.desktopModeKnown << c.facts.monitors
            << c.facts.modesSwitch;
    }
}

TEST(VisiblePlace, ShowsTheTitleBarAndMostOfTheWidth) {
    const std::vector<ScreenArea> one{{0, 0, 1024, 768}};
    const std::vector<ScreenArea> two{{0, 0, 1024, 768}, {1024, 0, 1024, 768}};
    constexpr int W = 802;
    constexpr int H = 655;
    struct Case {
        const char* what;
        const std::vector<ScreenArea>& monitors;
        int left, top;
        int x, y;  // where it comes back
    } cases[] = {
        {"well inside", one, 100, 50, 100, 50},
        {"80 px showing at the right", one, 944, 50, 222, 50},
        {"title bar above the screen", one, 100, -40, 100, 0},
        {"title bar below the screen", one, 100, 760, 100, 113},
        {"most of it off the left", one, -700, 10, 0, 10},
        {"a little off the right is kept", one, 300, 50, 300, 50},
        {"on the right-hand monitor", two, 1200, 100, 1200, 100},
        {"across two monitors", two, 700, 100, 700, 100},
        {"barely on the right-hand one", two, 1950, 100, 1246, 100},
    };
    for (const Case& c : cases) {
        const auto place = VisiblePlace(c.left, c.top, W, H, c.monitors);
        ASSERT_TRUE(place) << c.what;
        EXPECT_EQ(place->x, c.x) << c.what;
        EXPECT_EQ(place->y, c.y) << c.what;
    }
    // On no monitor at all (one since unplugged): the system's default place serves.
    EXPECT_FALSE(VisiblePlace(2100, 100, W, H, one));
    EXPECT_FALSE(VisiblePlace(0, 0, W, H, {}));
}

// A window that stands wherever the test puts it, looked at on a fake clock.
class PlacementWatchTest : public ::testing::Test {
  protected:
    PlacementWatch::Step LookAt(int x, int y, bool shown = true) {
        PlacementWatch::Look look;
        look.now = now;
        look.shown = shown;
        look.x = x;
        look.y = y;
        look.frameExtentsKnown = extentsKnown;
        return watch.Observe(look);
    }
    // Looks every 50 ms for the given time, with the window standing still.
    PlacementWatch::Step StandFor(uint32_t ms, int x, int y) {
        PlacementWatch::Step step;
        for (uint32_t t = 0; t < ms; t += 50) {
            now += 50;
            step = LookAt(x, y);
            if (step.kind != PlacementWatch::Step::Nothing || step.wait < 0) break;
        }
        return step;
    }

    PlacementWatch watch;
    uint32_t now = 1000;
    bool extentsKnown = true;
};

TEST_F(PlacementWatchTest, AsksAgainOffsetByWhatTheWindowManagerAdded) {
    watch.Start(300, 200, 300, 200, now);
    // The window manager put its frame at the asked place: the client stands 1, 21 off.
    now += 20;
    EXPECT_EQ(LookAt(301, 221).kind, PlacementWatch::Step::Nothing);  // not held yet
    const PlacementWatch::Step step = StandFor(200, 301, 221);
    ASSERT_EQ(step.kind, PlacementWatch::Step::Move);
    EXPECT_EQ(step.x, 299);
    EXPECT_EQ(step.y, 179);
    // At the target nothing more is asked, and the watch ends after its time.
    EXPECT_EQ(StandFor(2000, 300, 200).kind, PlacementWatch::Step::Nothing);
    EXPECT_EQ(StandFor(1000, 300, 200).wait, -1);
    EXPECT_FALSE(watch.Active());
}

TEST_F(PlacementWatchTest, EndsInFullScreenOrForAWindowKeptHidden) {
    watch.Start(10, 10, 10, 10, now);
    PlacementWatch::Look look;
    look.now = now + 50;
    look.fullScreen = true;
    EXPECT_EQ(watch.Observe(look).wait, -1);

    watch.Start(10, 10, 10, 10, now);
    for (int i = 0; i < 190; ++i) {
        now += 50;
        ASSERT_EQ(LookAt(0, 0, false).wait, PlacementWatch::LookMilliseconds) << i;
    }
    // Shown after 9.5 s: its settle time runs from then.
    EXPECT_EQ(StandFor(2000, 10, 10).kind, PlacementWatch::Step::Nothing);
    EXPECT_TRUE(watch.Active());

    watch.Start(10, 10, 10, 10, now);
    now += PlacementWatch::HiddenMilliseconds;
    EXPECT_EQ(LookAt(0, 0, false).wait, -1);
}

TEST_F(PlacementWatchTest, AWindowManagerThatIgnoresMovesGetsTheWindowMappedAgain) {
    extentsKnown = false;
    watch.Start(100, 100, 100, 100, now);
    ASSERT_EQ(StandFor(200, 110, 130).kind, PlacementWatch::Step::Move);
    // The move did nothing: from now on the window is mapped again, its frame shifted.
    PlacementWatch::Step step = StandFor(200, 110, 130);
    ASSERT_EQ(step.kind, PlacementWatch::Step::MapAgain);
    EXPECT_EQ(step.x, -10);
    EXPECT_EQ(step.y, -30);
    // The mapping lands 2, 3 off: that much is added to every later shift.
    now += 50;
    LookAt(102, 103);
    step = StandFor(200, 102, 103);
    ASSERT_EQ(step.kind, PlacementWatch::Step::MapAgain);
    EXPECT_EQ(step.x, -2 - 2);
    EXPECT_EQ(step.y, -3 - 3);
    // Where the window cannot be mapped again, a plain move is asked instead.
    PlacementWatch::Look look;
    look.now = now;
    look.shown = true;
    look.x = 102;
    look.y = 103;
    EXPECT_EQ(watch.MapAgainRefused(look).kind, PlacementWatch::Step::Move);
}

TEST_F(PlacementWatchTest, GivesUpAfterItsCorrectionsAndSurvivesTheClockWrapping) {
    now = 0xFFFFFF00u;
    watch.Start(0, 0, 0, 0, now);
    int moves = 0;
    for (int i = 0; i < 48; ++i) {
        now += 50;
        // A window manager that always puts the window elsewhere.
        if (LookAt(5 + moves % 2, 5).kind == PlacementWatch::Step::Move) ++moves;
    }
    EXPECT_EQ(moves, PlacementWatch::MostCorrections);
    EXPECT_EQ(StandFor(3000, 5, 5).wait, -1);
}

TEST_F(PlacementWatchTest, StopEndsIt) {
    watch.Start(0, 0, 0, 0, now);
    watch.Stop();
    EXPECT_EQ(StandFor(200, 50, 50).wait, -1);
}

}  // namespace
}  // namespace velmora
