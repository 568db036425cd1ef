#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "game/game_access.h"
#include "media/display/headless_screen.h"
#include "render/game_renderer.h"
#include "render_fixture.h"

// The renderer's marks against the plain path: the same game, driven by the same script, once
// with the whole frame marked before every frame, so everything is drawn and sent, and once
// as the program runs, the renderer marking only what changed. After every tick both must
// have drawn the same back surface and sent their screens the same frame.

namespace velmora {
namespace {

constexpr FrameRect Whole{0, 0, 800, 600};

class HeldPorts : public NullServices {
  public:
    bool IsHeld(InputState state) const override { return (held >> state) & 1u; }
    uint32_t held = 0;
};

// For the plain path: after every present the whole frame is marked again.
class MarkingEverything : public DisplayPort {
  public:
    explicit MarkingEverything(TDXDraw& display) : display_(display) {}
    bool DisplayReady() override { return display_.DisplayReady(); }
    void PresentFrame() override {
        display_.PresentFrame();
        display_.MakeDirty(Whole);
    }

  private:
    TDXDraw& display_;
};

struct Rig {
    explicit Rig(bool everythingMarked) : marksAll(everythingMarked) {
        display.AttachOutput(screen);
        display.BindImageList(photos);
        display.BindImageList(figures);
        display.InitDisplay();
        FillTitleSprites(GameAccess::State(game).TitleSprites, random);
    }
    bool marksAll;
    TDXImageList photos{test::MakePictures()};
    TDXImageList figures{test::MakeFigures()};
    HeadlessScreen screen;
    TDXDraw display;
    MarkingEverything everything{display};
    DisplayPort* port = marksAll ? static_cast<DisplayPort*>(&everything) : &display;
    HeldPorts ports;
    LcgRandom random{7};  // both games get the same kinds and title figures
    GameRenderer renderer{display, photos, figures};
    Game game{GameServices{*port, renderer, ports, ports, ports, random, ports, ports}};
};

class ChangedPartsTest : public testing::Test {
  protected:
    // Runs both games for some ticks with the same held keys, comparing after each.
    void Run(int ticks, uint32_t held = 0) {
        for (int t = 0; t < ticks && !HasFailure(); ++t) {
            ++tick_;
            for (Rig* rig : {&plain, &marked}) {
                rig->ports.held = held;
                rig->game.GameTimerTimer();
            }
            ASSERT_TRUE(marked.display.BackSurface().Pixels == plain.display.BackSurface().Pixels)
                << "drawn frame, tick " << tick_;
            ASSERT_TRUE(marked.screen.FrameRgb() == plain.screen.FrameRgb())
                << "frame sent, tick " << tick_;
            seen_ |= 1u << GameAccess::State(marked.game).GameState;
        }
    }
    template <typename Change>
    void Both(Change change) {
        change(plain);
        change(marked);
    }

    Rig plain{true};
    Rig marked{false};
    int tick_ = 0;
    uint32_t seen_ = 0;  // the states the game was in after a tick
};

TEST_F(ChangedPartsTest, EveryStateLooksTheSameAsWhenDrawnAndSentWhole) {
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
        if (GameAccess::State(marked.game).GameState == LevelEnd) {
            Run(20);
            Both([](Rig& r) { r.game.FormKeyDown(vk::Letter('X'), ShiftState{}); });
        }
    }
    // Drops only, until the well is full.
    for (int n = 0;
         n < 400 && GameAccess::State(marked.game).GameState != GameOver && !HasFailure(); ++n)
        Run(1, (n % 8 < 2) ? 1u << InputButton1 : 0u);
    ASSERT_EQ(GameAccess::State(marked.game).GameState, GameOver);
    const uint64_t sent = marked.screen.SentPixels();
    Run(20);
    // The game-over frame stands still: a tick draws and sends only the message's place
    // again, which the renderer cannot know the frame keeps until the message comes.
    EXPECT_EQ(marked.screen.LastSentRects().size(), 1u);
    EXPECT_LE(marked.screen.SentPixels() - sent, 20u * 288u * 56u);
    for (uint8_t state : {Title, Playing, RowClear, LevelEnd, Help, GameOver})
        EXPECT_TRUE((seen_ >> state) & 1u) << "never in state " << int{state};
}

TEST_F(ChangedPartsTest, TitleAndHelpDrawnInPartsLookTheSameAsDrawnWhole) {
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
    const uint64_t sent = marked.screen.SentPixels();
    Run(30);
    // The figures and the link are a small part of the frame.
    EXPECT_LT(marked.screen.SentPixels() - sent, 30u * 800u * 600u / 4);
}

TEST_F(ChangedPartsTest, ANewBackSurfaceIsDrawnAgainAndSentWhole) {
    Both([](Rig& r) { r.game.NewGame(); });
    Run(3);
    // The switch to full screen makes a 16-bit back surface, and back again.
    for (bool full : {true, false}) {
        Both([full](Rig& r) {
            r.display.ReleaseDisplay();
            r.display.SetFullScreen(full);
            r.display.InitDisplay();
        });
        Run(13);
    }
    // A lost screen comes back black, is sent whole, and is drawn on again.
    Both([](Rig& r) {
        r.screen.Lose();
        r.display.DisplayReady();
    });
    ASSERT_EQ(marked.screen.LastSentRects().size(), 1u);
    const FrameRect whole = marked.screen.LastSentRects()[0];
    EXPECT_EQ(whole.w * whole.h, 800 * 600);
    Run(3);
}

}  // namespace
}  // namespace velmora
