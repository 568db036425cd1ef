/*
 * Checks what one frame-timer tick does: nothing while the screen cannot draw, the title link
 * glow, input polling while Playing, and repeat guards for held moves and turns. It also covers
 * turns undone at walls, hard drops, muted sound and gravity paced by FallDelay. The gravity tests
 * compare QuietTicksAhead and PassQuietTicks with ticking one by one. They require that skipping
 * the counted quiet ticks leaves the same play state and engine. Ticks go through GameRig, which
 * returns each tick's drawing calls and keeps its sounds in lastSounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_access.h"
#include "tests/engine/shape_text.h"
#include "tests/game/fake_ports.h"

namespace velmora {
namespace {

using testing::GameRig;
using testing::Picture;
using testing::PieceFrame;

TEST(Tick, DoesNothingWhileTheDisplayCannotDraw) {
    for (bool playing : {false, true}) {
        GameRig rig;
        if (playing) rig.StartWith(2);
        rig.input.Hold({InputLeft});
        rig.screen.ready = false;
        const int updates = rig.input.updates;
        const int32_t glow = GameAccess::State(rig.game).WebLink.LinkGlow;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(rig.Tick(), "");
        EXPECT_EQ(rig.input.updates, updates);
        EXPECT_EQ(GameAccess::State(rig.game).WebLink.LinkGlow, glow);
        // The spawned piece stays at (3, 23) and the title's engine at its defaults; FallTimer
        // stays at 0 and HelpTicks at its starting 120.
        EXPECT_EQ(rig.engine().PieceX, playing ? 3 : 0);
        EXPECT_EQ(rig.engine().PieceY, playing ? 23 : 0);
        EXPECT_EQ(GameAccess::State(rig.game).FallTimer, 0u);
        EXPECT_EQ(GameAccess::State(rig.game).HelpTicks, 120);
    }
}

TEST(Tick, TitleGlowSwingsBetween145And255) {
    GameRig rig;
    // The glow climbs by 5 from 165 on the first tick, turns on reaching 255 and falls to 145. It
    // then climbs again and turns at 255 once more, giving 19 + 22 + 22 + 1 = 64 ticks.
    std::vector<int32_t> expected;
    for (int v = 165; v <= 255; v += 5)
        expected.push_back(v);
    for (int v = 250; v >= 145; v -= 5)
        expected.push_back(v);
    for (int v = 150; v <= 255; v += 5)
        expected.push_back(v);
    expected.push_back(250);
    std::vector<int32_t> seen;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rig.Tick(), "DrawTitleScreen,PresentFrame");
        seen.push_back(GameAccess::State(rig.game).WebLink.LinkGlow);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(rig.input.updates, 0);  // input is polled only while a piece falls
}

TEST(Tick, LinkGlowsOnlyWhileShown) {
    GameRig rig;
    rig.StartWith(2);
    const int32_t glow = GameAccess::State(rig.game).WebLink.LinkGlow;
    // While playing, the link is hidden, so the glow does not move.
    rig.Ticks(3);
    EXPECT_EQ(GameAccess::State(rig.game).WebLink.LinkGlow, glow);

    // Shown by something between ticks: that tick still glows, then playing hides it.
    GameAccess::State(rig.game).WebLink.LinkShown = true;
    EXPECT_EQ(rig.Tick(), PieceFrame);
    EXPECT_EQ(GameAccess::State(rig.game).WebLink.LinkGlow, glow + 5);
    EXPECT_FALSE(GameAccess::State(rig.game).WebLink.LinkShown);

    // Help shows the link at once; the glow moves on from the next tick.
    GameAccess::State(rig.game).HelpTicks = 254;
    rig.Key(vk::Function(1));
    EXPECT_TRUE(GameAccess::State(rig.game).WebLink.LinkShown);
    EXPECT_EQ(rig.Tick(), "DrawHelpScreen,PresentFrame");
    EXPECT_EQ(GameAccess::State(rig.game).WebLink.LinkGlow, glow + 10);
    EXPECT_EQ(GameAccess::State(rig.game).HelpTicks, 255);
    rig.Tick();
    EXPECT_EQ(GameAccess::State(rig.game).HelpTicks, 0);
}

TEST(Tick, PlayingPollsInputOncePerTickAndDrawsThePieceLast) {
    GameRig rig;
    rig.StartWith(2);
    const int updates = rig.input.updates;
    EXPECT_EQ(rig.Tick(), PieceFrame);
    EXPECT_EQ(rig.Tick(), PieceFrame);
    EXPECT_EQ(rig.input.updates, updates + 2);
}

TEST(Guards, HeldMoveActsAtOnceThenEveryFourthTick) {
    GameRig rig;
    rig.StartWith(2);  // square in columns 4 and 5
    rig.input.Hold({InputLeft});
    std::vector<int> x, guard;
    // A move sets LeftGuard to 200, and each later tick takes 50 off. The tick after the one
    // reading 50 moves again, so moves fall on ticks 1, 5, 9 and 13.
    for (int t = 1; t <= 13; ++t) {
        rig.Tick();
        x.push_back(rig.engine().PieceX);
        guard.push_back(static_cast<int>(GameAccess::State(rig.game).LeftGuard));
    }
    // The fourth move meets the wall and is refused, but still arms the guard.
    EXPECT_EQ(x, (std::vector<int>{2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(guard,
              (std::vector<int>{200, 150, 100, 50, 200, 150, 100, 50, 200, 150, 100, 50, 200}));
}

TEST(Guards, PressAgainAfterAReleaseActsAtOnce) {
    GameRig rig;
    rig.StartWith(2);
    rig.input.Hold({InputRight});
    rig.Tick();
    rig.input.Release();
    // A released key resets its guard to 0 at once rather than counting it down, so the next press
    // moves immediately, taking PieceX from 4 to 5.
    rig.Tick();
    EXPECT_EQ(GameAccess::State(rig.game).RightGuard, 0u);
    rig.input.Hold({InputRight});
    rig.Tick();
    EXPECT_EQ(rig.engine().PieceX, 5);
    EXPECT_EQ(GameAccess::State(rig.game).RightGuard, 200u);
}

TEST(Guards, LeftAndRightTogetherActLeftFirst) {
    struct Case {
        const char* where;
        int x;
        int after;
    };
    // Left is tried before right, and each has its own guard. In the open the two moves cancel, at
    // the left wall only the right move succeeds, and at the right wall the piece goes to 7 and
    // back to 8.
    const std::vector<Case> cases = {{"open", 3, 3}, {"left wall", 0, 1}, {"right wall", 8, 8}};
    for (const Case& c : cases) {
        GameRig rig;
        rig.StartWith(2);
        rig.engine().PieceX = c.x;
        rig.input.Hold({InputLeft, InputRight});
        rig.Tick();
        EXPECT_EQ(rig.engine().PieceX, c.after) << c.where;
        EXPECT_EQ(GameAccess::State(rig.game).LeftGuard, 200u) << c.where;
        EXPECT_EQ(GameAccess::State(rig.game).RightGuard, 200u) << c.where;
    }
}

TEST(Turns, UpTurnsClockwiseAndDownAnticlockwise) {
    struct Case {
        InputState input;
        const char* after;
    };
    // Up gives the clockwise picture of kind 7 and Down the anticlockwise one; the piece is not
    // shifted.
    const std::vector<Case> cases = {
        {InputUp, "...../...X./..XX./...X./....."},
        {InputDown, "...../.X.../.XX../.X.../....."},
    };
    for (const Case& c : cases) {
        GameRig rig;
        rig.StartWith(7);
        rig.input.Hold({c.input});
        rig.Tick();
        EXPECT_EQ(Picture(rig.engine().CurShape), c.after);
        EXPECT_EQ(rig.lastSounds, "rotate");
        EXPECT_EQ(rig.engine().PieceX, 3);
    }
}

TEST(Turns, RefusedAtTheWallAreUndoneWithoutShiftOrSound) {
    struct Case {
        int x;  // the upright bar stands in column x + 2
        InputState input;
    };
    // x = -1 and x = 8 put the upright bar in columns 1 and 10, where the lying bar would cross a
    // wall.
    const std::vector<Case> cases = {{-1, InputUp}, {-1, InputDown}, {8, InputUp}, {8, InputDown}};
    for (const Case& c : cases) {
        GameRig rig;
        rig.StartWith(1);
        rig.engine().PieceX = c.x;
        rig.input.Hold({c.input});
        rig.Tick();
        // A refused turn is turned back, with no shift to make it fit and no sound, yet its guard
        // is armed as for a turn that succeeded.
        EXPECT_EQ(rig.engine().CurShape, ShapeTable[1]) << c.x;
        EXPECT_EQ(rig.engine().PieceX, c.x);
        EXPECT_EQ(rig.engine().PieceY, 23);
        EXPECT_EQ(rig.lastSounds, "");
        const uint32_t guard = c.input == InputUp ? GameAccess::State(rig.game).RotateCwGuard
                                                  : GameAccess::State(rig.game).RotateCcwGuard;
        EXPECT_EQ(guard, 200u);
    }
}

TEST(Turns, AllowedWithCellsAboveTheVisibleWell) {
    GameRig rig;
    rig.StartWith(1);
    rig.input.Hold({InputUp});
    rig.Tick();  // lying in row 21
    // Down has its own guard, so it acts on the tick right after the Up turn.
    rig.input.Hold({InputDown});
    rig.Tick();  // upright again, its top cell in row 23
    EXPECT_EQ(rig.engine().CurShape, ShapeTable[1]);
    EXPECT_EQ(rig.lastSounds, "rotate");
}

TEST(HardDrop, DropsWithoutLockingAndRestartsTheFallTimer) {
    GameRig rig;
    rig.StartWith(2);
    rig.input.Hold({InputButton1});
    EXPECT_EQ(rig.Tick(), PieceFrame);
    // The square falls to PieceY 3 but is not locked, so the state stays Playing.
    EXPECT_EQ(rig.engine().PieceY, 3);
    EXPECT_EQ(rig.lastSounds, "drop");
    EXPECT_EQ(rig.state().GameState, Playing);
    // The drop restarts FallTimer, which reads one tick's 50 afterwards; the release tick brings
    // it to 100.
    EXPECT_EQ(GameAccess::State(rig.game).FallTimer, 50u);

    // Released, pressed again on a resting piece: no rows, no sound, timer restarted anyway.
    rig.input.Release();
    rig.Tick();
    EXPECT_EQ(GameAccess::State(rig.game).DropGuard, 0u);
    EXPECT_EQ(GameAccess::State(rig.game).FallTimer, 100u);
    rig.input.Hold({InputButton1});
    // A drop of no rows plays no sound, but it still arms DropGuard and restarts FallTimer.
    rig.Tick();
    EXPECT_EQ(rig.lastSounds, "");
    EXPECT_EQ(GameAccess::State(rig.game).DropGuard, 200u);
    EXPECT_EQ(GameAccess::State(rig.game).FallTimer, 50u);
    EXPECT_EQ(rig.state().GameState, Playing);
}

TEST(Sounds, NothingIsPlayedWhileSoundIsOff) {
    GameRig rig;
    rig.StartWith(7);
    // Sound is switched off after the start, so every later turn, step and drop must stay silent.
    GameAccess::State(rig.game).SoundOn = false;
    rig.input.Hold({InputUp});
    rig.Ticks(8);  // turns, and steps down once
    rig.input.Hold({InputButton1});
    rig.Tick();
    EXPECT_EQ(rig.engine().PieceY, 4);  // turned twice: the lowest cell in matrix row 4
    EXPECT_NE(rig.engine().CurShape, ShapeTable[7]);
    EXPECT_TRUE(rig.sound.played.empty());
}

TEST(Gravity, TicksPerStepFollowTheFallDelay) {
    struct Case {
        int32_t delay;
        int ticks;
    };
    // Each Playing tick adds 50 to FallTimer, and the step comes on the tick that brings it to
    // FallDelay or beyond. So 350 takes 7 ticks and 375 rounds up to 8.
    const std::vector<Case> cases = {{400, 8}, {375, 8}, {350, 7}, {325, 7}, {300, 6},
                                     {275, 6}, {250, 5}, {225, 5}, {200, 4}, {175, 4}};
    for (const Case& c : cases) {
        GameRig rig;
        rig.StartWith(2);
        rig.state().FallDelay = c.delay;
        for (int step = 1; step <= 2; ++step) {
            int t = 0;
            do {
                rig.Tick();
                ++t;
            } while (rig.engine().PieceY == 24 - step && t < 20);
            EXPECT_EQ(t, c.ticks) << c.delay << " ms, step " << step;
            EXPECT_EQ(rig.lastSounds, "move");
            // FallTimer restarts at 0 after a step, dropping any excess, so the second step takes
            // as many ticks as the first.
            EXPECT_EQ(GameAccess::State(rig.game).FallTimer, 0u);
        }
    }
}

TEST(Gravity, QuietTicksPassedAtOnceLeaveTheGameAsTickedOneByOne) {
    struct Case {
        int32_t delay;
        uint32_t fallTimer;  // before the first tick
        uint32_t quiet;      // the quiet ticks counted after it
    };
    // With FallDelay 400, the first tick takes FallTimer from 0 to 50. The ticks reaching 100 to
    // 350 are then quiet, 6 of them, before the tick reaching 400 steps. From 130 the first tick
    // reaches 180 and 4 quiet ticks follow. From 300 it reaches 350 and the next tick steps, so 0
    // are quiet.
    const std::vector<Case> cases = {{400, 0, 6}, {375, 0, 6},   {350, 0, 5},
                                     {175, 0, 2}, {400, 130, 4}, {400, 300, 0}};
    for (const Case& c : cases) {
        GameRig ticked;
        GameRig passed;
        for (GameRig* rig : {&ticked, &passed}) {
            rig->StartWith(2);
            rig->state().FallDelay = c.delay;
            rig->state().FallTimer = c.fallTimer;
            rig->Tick();
        }
        EXPECT_EQ(passed.game.QuietTicksAhead(), c.quiet) << c.delay << " ms";
        // Each time, the counted ticks are quiet and the tick after them steps.
        for (int step = 1; step <= 3; ++step) {
            const uint32_t quiet = passed.game.QuietTicksAhead();
            const int y = ticked.engine().PieceY;
            for (uint32_t t = 0; t < quiet; ++t) {
                EXPECT_EQ(ticked.Tick(), PieceFrame);
                EXPECT_EQ(ticked.lastSounds, "");
            }
            EXPECT_EQ(ticked.engine().PieceY, y);
            ticked.Tick();
            EXPECT_EQ(ticked.lastSounds, "move") << c.delay << " ms, step " << step;

            // The counted ticks are skipped in one call; the real tick after it polls input once
            // and must step.
            passed.game.PassQuietTicks(quiet);
            const int updates = passed.input.updates;
            passed.Tick();
            EXPECT_EQ(passed.input.updates, updates + 1);
            // Equal play state and engine mean skipping changed FallTimer and everything else
            // exactly as the skipped ticks would.
            EXPECT_TRUE(passed.game.state() == ticked.game.state())
                << c.delay << " ms, step " << step;
            EXPECT_TRUE(passed.game.engine() == ticked.game.engine())
                << c.delay << " ms, step " << step;
        }
    }
}

TEST(Gravity, NoTickIsQuietWhileAKeyIsHeldOrOffThePlayingScreen) {
    struct Case {
        const char* what;
        void (*set)(GameRig&);
    };
    // Each setting follows a tick that had quiet ticks ahead, and one tick later the count must be
    // 0.
    const Case cases[] = {
        {"a move held", [](GameRig& rig) { rig.input.Hold({InputLeft}); }},
        {"a drop held", [](GameRig& rig) { rig.input.Hold({InputButton1}); }},
        {"the title", [](GameRig& rig) { rig.state().GameState = Title; }},
        {"a row cleared", [](GameRig& rig) { rig.state().GameState = RowClear; }},
    };
    for (const Case& c : cases) {
        GameRig rig;
        rig.StartWith(2);
        rig.Tick();
        ASSERT_GT(rig.game.QuietTicksAhead(), 0u);
        c.set(rig);
        rig.Tick();
        EXPECT_EQ(rig.game.QuietTicksAhead(), 0u) << c.what;
    }
    // A display that cannot draw lets ticks pass without counting the fall timer on.
    GameRig rig;
    rig.StartWith(2);
    rig.Tick();
    rig.screen.ready = false;
    EXPECT_EQ(rig.game.QuietTicksAhead(), 0u);
}

}  // namespace
}  // namespace velmora
