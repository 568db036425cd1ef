#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/game.h"
#include "game/game_access.h"
#include "media/display/display_faults.h"
#include "render/frame_memo.h"
#include "render/game_renderer.h"
#include "render_fixture.h"

// The frame memo and the display's change detection against the plain path: the same game,
// driven by the same script, once drawing and sending every frame whole and once through the
// memo, which leaves out unchanged frames and sends only changed rectangles.

namespace velmora {
namespace {

class HeldPorts : public NullServices {
  public:
    bool IsHeld(InputState state) const override { return (held >> state) & 1u; }
    uint32_t held = 0;
};

// What a window shows when it is sent only the given rectangles of each frame.
class WindowModel {
  public:
    void Receive(const TDXDraw& display) {
        const std::vector<uint8_t> frame = display.LastFrameRgb();
        for (const FrameRect& r : display.LastSentRects()) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                const size_t at = (static_cast<size_t>(y) * 800 + static_cast<size_t>(r.x)) * 3;
                std::memcpy(pixels.data() + at, frame.data() + at, static_cast<size_t>(r.w) * 3);
            }
        }
    }
    std::vector<uint8_t> pixels = std::vector<uint8_t>(800 * 600 * 3, 0);
};

// Hands every present on to the window model, as a tick may present twice.
class SpyDisplay : public DisplayPort {
  public:
    SpyDisplay(DisplayPort& inner, TDXDraw& display) : inner_(inner), display_(display) {}
    bool DisplayReady() override { return inner_.DisplayReady(); }
    void PresentFrame() override {
        inner_.PresentFrame();
        window.Receive(display_);
    }
    WindowModel window;

  private:
    DisplayPort& inner_;
    TDXDraw& display_;
};

struct Rig {
    explicit Rig(bool withMemo) : memoised(withMemo) {
        display.BindImageList(photos);
        display.BindImageList(figures);
        display.InitDisplay();
        FillTitleSprites(GameAccess::State(game).TitleSprites, random);
    }
    bool memoised;
    TDXImageList photos{test::MakePictures()};
    TDXImageList figures{test::MakeFigures()};
    TDXDraw display;
    HeldPorts ports;
    LcgRandom random{7};  // both games get the same kinds and title figures
    GameRenderer renderer{display, photos, figures};
    FrameMemo memo{renderer, display};
    SpyDisplay spy{memoised ? static_cast<DisplayPort&>(memo) : display, display};
    Game game{GameServices{spy, memoised ? static_cast<FramePainter&>(memo) : renderer, ports,
                           ports, ports, random, ports, ports}};
};

class FrameMemoTest : public testing::Test {
  protected:
    // Runs both games for some ticks with the same held keys; after each tick the memoised
    // game's presented frame, and a window sent only its changed rectangles, must equal the
    // frame drawn and sent whole.
    void Run(int ticks, uint32_t held = 0) {
        for (int t = 0; t < ticks && !HasFailure(); ++t) {
            ++tick_;
            for (Rig* rig : {&plain, &memo}) {
                rig->ports.held = held;
                rig->game.GameTimerTimer();
            }
            const std::vector<uint8_t> expected = plain.display.LastFrameRgb();
            ASSERT_TRUE(memo.display.LastFrameRgb() == expected)
                << "presented frame, tick " << tick_;
            ASSERT_TRUE(memo.spy.window.pixels == expected) << "window contents, tick " << tick_;
            seen_ |= 1u << GameAccess::State(memo.game).GameState;
        }
    }
    template <typename Change>
    void Both(Change change) {
        change(plain);
        change(memo);
    }

    Rig plain{false};
    Rig memo{true};
    int tick_ = 0;
    uint32_t seen_ = 0;  // the states the game was in after a tick
};

TEST_F(FrameMemoTest, EveryStateLooksTheSameAsWhenDrawnAndSentWhole) {
    Run(30);  // title
    Both([](Rig& r) { r.game.NewGame(); });
    // Play with a changing hand: moves, turns and drops, so pieces land and rows fill.
    LcgRandom script(99);
    for (int phase = 0; phase < 40; ++phase) {
        const uint32_t held = static_cast<uint32_t>(script.Random(32));
        Run(6, held & ~(1u << InputButton1));
        Run(2, held);
        if (phase == 10) {
            Both([](Rig& r) { r.game.HelpButtonClick(); });
            Run(12);
            Both([](Rig& r) { r.game.HelpButtonClick(); });
        }
        if (phase == 20) {
            // A full row at the floor and one row short of the level's end: the next lock
            // clears it and the level ends.
            Both([](Rig& r) {
                GameAccess::State(r.game).Score = 21;
                for (int c = 1; c <= WellColumns; ++c)
                    GameAccess::Engine(r.game).Cell(c, 1) = 3;
            });
        }
        if (GameAccess::State(memo.game).GameState == LevelEnd) {
            Run(20);
            Both([](Rig& r) { r.game.FormKeyDown(vk::Letter('X'), ShiftState{}); });
        }
    }
    // Drops only, until the well is full.
    for (int n = 0; n < 400 && GameAccess::State(memo.game).GameState != GameOver && !HasFailure();
         ++n)
        Run(1, (n % 8 < 2) ? 1u << InputButton1 : 0u);
    ASSERT_EQ(GameAccess::State(memo.game).GameState, GameOver);
    const uint64_t skippedBefore = memo.memo.SkippedFrames();
    Run(20);
    EXPECT_EQ(memo.memo.SkippedFrames() - skippedBefore, 20u);
    EXPECT_TRUE(memo.display.LastSentRects().empty());
    EXPECT_GT(skippedBefore, 50u);  // unchanged playing frames were left out too
    for (uint8_t state : {Title, Playing, RowClear, LevelEnd, Help, GameOver})
        EXPECT_TRUE((seen_ >> state) & 1u) << "never in state " << int{state};
}

TEST_F(FrameMemoTest, TitleAndHelpDrawnInPartsLookTheSameAsDrawnWhole) {
    // Long enough for every title figure to fall off the bottom and come back new, with the
    // pointer going on and off the link, which underlines it.
    for (int round = 0; round < 16; ++round) {
        const bool over = round % 2 == 1;
        Both([over](Rig& r) {
            const TRect& box = GameAccess::State(r.game).WebLink.LinkRect;
            r.game.PointAt(over ? (box.Left + box.Right) / 2 : 5, over ? box.Top + 2 : 5);
        });
        Run(50);
        if (round == 12) Both([](Rig& r) { r.game.HelpButtonClick(); });
    }
    Both([](Rig& r) { r.game.HelpButtonClick(); });
    Run(30);
    EXPECT_GT(memo.memo.FramesInParts(), 700u);
}

TEST_F(FrameMemoTest, ANewBackSurfaceIsDrawnAgainAndSentWhole) {
    Both([](Rig& r) { r.game.NewGame(); });
    Run(3);
    // The switch to full screen makes a 16-bit back surface, and back again.
    for (bool full : {true, false}) {
        Both([full](Rig& r) {
            r.display.ReleaseDisplay();
            r.display.SetFullScreen(full);
            r.display.InitDisplay();
        });
        memo.spy.window.Receive(memo.display);  // the black of the new surface, sent whole
        const uint64_t skipped = memo.memo.SkippedFrames();
        Run(1);
        EXPECT_EQ(memo.memo.SkippedFrames(), skipped);
        Run(12);
    }
    // Lost surfaces come back black and are drawn on again.
    Both([](Rig& r) {
        DisplayFaults::MarkSurfacesLost(r.display);
        r.display.DisplayReady();
    });
    ASSERT_EQ(memo.display.LastSentRects().size(), 1u);
    const FrameRect whole = memo.display.LastSentRects()[0];
    EXPECT_EQ(whole.w * whole.h, 800 * 600);
    memo.spy.window.Receive(memo.display);
    Run(3);
}

}  // namespace
}  // namespace velmora
