/*
 * Tests how a game starts, how a level ends and continues, and how a game ends. Each test drives a
 * GameRig of fake ports with keys and ticks, then checks the play state, the engine's well, the
 * stored best scores and the frames drawn. Fields are set directly, often through GameAccess,
 * before acting, so each expectation follows from one key or tick. RemovalTicks is the shared
 * helper for the row-clear phase: it spots each removed row by the score rising, since every
 * removed row adds one point (20 becomes 22 after two rows).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_access.h"
#include "tests/game/fake_ports.h"

namespace velmora {
namespace {

using testing::FillRow;
using testing::GameRig;
using testing::MessageFrame;
using testing::PieceFrame;
using testing::PlayfieldFrame;

// Runs RowClear ticks until the state changes; returns the ticks at which a row went.
std::vector<int> RemovalTicks(GameRig& rig, std::vector<std::string>* callsAtRemoval = nullptr) {
    std::vector<int> ticks;
    // The limit of 60 ends the loop even if the state never leaves RowClear, so a broken clear
    // fails an expectation instead of hanging.
    for (int t = 1; t <= 60 && rig.state().GameState == RowClear; ++t) {
        const int32_t score = rig.state().Score;
        const std::string calls = rig.Tick();
        // A changed score is the only sign of a removal the helper uses; the tick number t counts
        // from 1 at the first tick run here.
        if (rig.state().Score != score) {
            ticks.push_back(t);
            // The port calls of a removal tick are kept only when the caller passes a vector, so
            // the expected frames can be checked afterwards.
            if (callsAtRemoval) callsAtRemoval->push_back(calls);
        }
    }
    return ticks;
}

// Every field starts at a non-initial value, so each expectation below shows whether F2 resets
// that field or leaves it alone.
TEST(NewGame, ResetsWhatStartsAGameAndLeavesTheRest) {
    GameRig rig;
    StakkoEngine& e = rig.engine();
    PlayState& st = rig.state();
    st.Score = 30;
    st.HiScore = 50;
    st.Level = 2;
    st.FallDelay = 375;
    st.GameState = GameOver;
    e.CurKind = 5;
    e.PieceX = 7;
    e.PieceY = 9;
    FillRow(e, 1, {3});
    FillRow(e, 22, {8});
    GameAccess::State(rig.game).FallTimer = 123;
    GameAccess::State(rig.game).LockCount = 2;
    GameAccess::State(rig.game).LeftGuard = 150;
    GameAccess::State(rig.game).DropGuard = 200;
    GameAccess::State(rig.game).SoundOn = false;
    GameAccess::State(rig.game).StateBeforeHelp = LevelEnd;
    GameAccess::State(rig.game).WebLink.LinkShown = true;
    // Ctrl+P sets Paused, which the new game keeps (checked below). The log is then cleared so
    // that only calls made by F2 are compared.
    rig.Key(vk::Letter('P'), {.ctrl = true});
    rig.shell.log.clear();

    // One queued kind is enough: the new game asks the random port once, and that request is
    // recorded as 7.
    rig.random.Kinds({6});
    rig.Key(vk::Function(2));

    EXPECT_EQ(e.Well, StakkoEngine{}.Well);
    EXPECT_EQ(st.Score, 0);
    EXPECT_EQ(st.Level, 1);
    EXPECT_EQ(st.GameState, Spawn);
    EXPECT_TRUE(rig.timer.enabled);
    EXPECT_EQ(e.NextKind, 6);
    EXPECT_EQ(rig.random.asked, std::vector<int>{7});
    // The fall delay follows 425 - 25 x Level, giving 400 at level 1, 375 at level 2 and 150 at
    // level 11.
    EXPECT_EQ(st.FallDelay, 400);
    EXPECT_EQ(GameAccess::State(rig.game).FallTimer, 0u);
    EXPECT_FALSE(GameAccess::State(rig.game).WebLink.LinkShown);

    // An abandoned game is not compared with the best; the rest waits for the first piece.
    EXPECT_EQ(st.HiScore, 50);
    EXPECT_TRUE(rig.store.saved.empty());
    EXPECT_EQ(GameAccess::State(rig.game).LockCount, 2);
    EXPECT_EQ(GameAccess::State(rig.game).LeftGuard, 150u);
    EXPECT_EQ(GameAccess::State(rig.game).DropGuard, 200u);
    EXPECT_TRUE(GameAccess::State(rig.game).Paused);
    EXPECT_TRUE(rig.shell.log.empty());
    EXPECT_FALSE(GameAccess::State(rig.game).SoundOn);
    EXPECT_EQ(GameAccess::State(rig.game).StateBeforeHelp, LevelEnd);
    EXPECT_EQ(e.CurKind, 5);
    EXPECT_EQ(e.PieceX, 7);
    EXPECT_EQ(e.PieceY, 9);
}

TEST(NewGame, FirstPieceIsTheKindItChose) {
    GameRig rig;
    rig.random.Kinds({4, 6});
    rig.game.NewGame();
    // On the spawn tick the chosen kind 4 becomes the current piece and the second queued kind 6
    // becomes the next.
    EXPECT_EQ(rig.Tick(), PlayfieldFrame);  // the new piece is not drawn in the spawn frame
    EXPECT_EQ(rig.engine().CurKind, 4);
    EXPECT_EQ(rig.engine().NextKind, 6);
    EXPECT_EQ(rig.engine().NextShape, ShapeTable[6]);
    EXPECT_EQ(rig.state().GameState, Playing);
    EXPECT_EQ(rig.Tick(), PieceFrame);
}

TEST(LevelEnd, FourRowsAtScore20EndTheLevelAndTheRestCountForTheNext) {
    GameRig rig;
    rig.StartWith(1, 3);
    rig.random.Kinds({5});
    // Rows 1 to 4 are full except column 5, which the dropped piece fills, so four rows become
    // full at once.
    for (int r = 1; r <= 4; ++r)
        FillRow(rig.engine(), r, {5});
    rig.state().Score = 20;
    rig.state().HiScore = 7;
    GameAccess::State(rig.game).LockCount = 2;
    rig.input.Hold({InputButton1});
    rig.Tick();
    rig.input.Release();
    // With LockCount 2 carried in, the dropped piece locks on the eighth tick counting the drop's
    // tick, which these seven ticks reach.
    rig.Ticks(7);
    ASSERT_EQ(rig.state().GameState, RowClear);

    std::vector<std::string> calls;
    // Two removals fit before the level ends: 20 + 2 = 22 = 22 x Level 1, and rows 3 and 4 stay
    // behind for the next level.
    EXPECT_EQ(RemovalTicks(rig, &calls), (std::vector<int>{10, 21}));
    // The 22nd row ends the tick at once: nothing is drawn in it.
    EXPECT_EQ(calls.back(), "");
    EXPECT_EQ(rig.lastSounds, "row");
    EXPECT_EQ(rig.state().GameState, LevelEnd);
    EXPECT_EQ(rig.state().Score, 22);
    EXPECT_EQ(rig.state().Level, 1);
    EXPECT_EQ(rig.state().HiScore, 7);  // the best changes only when a game ends
    // The message is not drawn yet: the next tick must come.
    EXPECT_FALSE(rig.game.NextTickRedrawsSameFrame());

    EXPECT_EQ(rig.Tick(), MessageFrame);
    EXPECT_TRUE(rig.game.NextTickRedrawsSameFrame());
    EXPECT_EQ(rig.Tick(), MessageFrame);
    ASSERT_EQ(rig.screen.messages.size(), 2u);
    EXPECT_EQ(rig.screen.messages[0].message, GameMessage::LevelEnd);
    EXPECT_EQ(rig.screen.messages[0].colour, (Rgb{255, 255, 0}));
    EXPECT_EQ(rig.screen.messages[0].size, 10);

    // Continuing raises the level and its fall delay and resumes the waiting rows from row 1, with
    // the tick count back at 0.
    rig.Key(vk::Space);
    EXPECT_FALSE(rig.game.NextTickRedrawsSameFrame());
    EXPECT_EQ(GameAccess::State(rig.game).DropGuard, 200u);
    EXPECT_EQ(rig.state().Level, 2);
    EXPECT_EQ(rig.state().FallDelay, 375);
    EXPECT_EQ(rig.state().GameState, RowClear);
    EXPECT_EQ(rig.state().FullRow, 1);
    EXPECT_EQ(rig.state().ClearTicks, 0);

    calls.clear();
    // Starting from ClearTicks 0 instead of 1 puts each removal one tick later than in the first
    // level: 11 and 22 instead of 10 and 21.
    EXPECT_EQ(RemovalTicks(rig, &calls), (std::vector<int>{11, 22}));
    EXPECT_EQ(calls.back(), std::string(PlayfieldFrame) + "," + PlayfieldFrame);
    EXPECT_EQ(rig.state().Score, 24);
    EXPECT_EQ(rig.state().GameState, Playing);
    EXPECT_EQ(rig.engine().CurKind, 3);
    for (int c = 1; c <= 10; ++c) {
        for (int r = 1; r <= 22; ++r)
            EXPECT_EQ(rig.engine().Cell(c, r), 0);
    }
}

TEST(LevelEnd, ContinueWithoutFullRowsSpawnsAndHoldsBackAHeldDrop) {
    GameRig rig;
    rig.StartWith(2, 2);
    rig.random.Kinds({2});
    rig.state().GameState = LevelEnd;
    rig.state().Score = 22;
    rig.input.Hold({InputButton1});  // Enter is a drop key too
    rig.Key(vk::Return);
    EXPECT_EQ(rig.state().GameState, Spawn);
    EXPECT_EQ(rig.state().FallDelay, 375);
    EXPECT_EQ(rig.Tick(), PlayfieldFrame);
    std::vector<int> y;
    for (int t = 1; t <= 4; ++t) {
        rig.Tick();
        y.push_back(rig.engine().PieceY);
    }
    // The held drop key is ignored for three Playing ticks, so the piece stays at the spawn height
    // 23, and then drops to row 3.
    EXPECT_EQ(y, (std::vector<int>{23, 23, 23, 3}));
}

TEST(LevelEnd, AfterTheTenthLevelTheTitleReturnsAndABetterScoreIsStored) {
    struct Case {
        int32_t hiBefore;
        int32_t hiAfter;
        std::vector<int32_t> saved;
    };
    // A best of 219 is beaten by 220 and stored. An equal best of 220 and a higher best of 500
    // leave the store untouched.
    const std::vector<Case> cases = {{219, 220, {220}}, {220, 220, {}}, {500, 500, {}}};
    for (const Case& c : cases) {
        GameRig rig;
        StakkoEngine& e = rig.engine();
        PlayState& st = rig.state();
        st.HiScore = c.hiBefore;
        st.Level = 10;
        st.FallDelay = 175;
        st.Score = 219;
        FillRow(e, 1);
        st.FullRow = 1;
        st.ClearTicks = 0;
        st.GameState = RowClear;
        GameAccess::State(rig.game).WebLink.LinkShown = false;
        // One row takes the score from 219 to 220 = 22 x 10, ending level 10. The count starts at
        // 0, so the removal comes at tick 11.
        EXPECT_EQ(RemovalTicks(rig), std::vector<int>{11});
        EXPECT_EQ(st.GameState, LevelEnd);
        EXPECT_TRUE(rig.store.saved.empty());

        // After level 10 any key leads to the title, and the best score is checked only at this
        // point.
        rig.Key(vk::Letter('X'));
        EXPECT_EQ(st.GameState, Title);
        EXPECT_EQ(st.Level, 11);
        EXPECT_EQ(st.FallDelay, 150);
        EXPECT_EQ(st.HiScore, c.hiAfter);
        EXPECT_EQ(rig.store.saved, c.saved);
        EXPECT_EQ(rig.Tick(), "DrawTitleScreen,PresentFrame");
        EXPECT_TRUE(GameAccess::State(rig.game).WebLink.LinkShown);
        // Later keys that are no command leave the title alone.
        rig.Key(vk::Space);
        EXPECT_EQ(st.GameState, Title);
        EXPECT_EQ(st.Level, 11);
    }
}

TEST(GameOver, StoresTheScoreOnlyWhenItBeatsTheBest) {
    struct Case {
        int32_t score;
        int32_t hiBefore;
        int32_t hiAfter;
        std::vector<int32_t> saved;
    };
    // The score is stored only when it is strictly higher, so neither a tie of 5 with 5 nor 0 with
    // 0 is saved.
    const std::vector<Case> cases = {{5, 4, 5, {5}}, {5, 5, 5, {}}, {0, 0, 0, {}}, {3, 9, 9, {}}};
    for (const Case& c : cases) {
        GameRig rig;
        rig.random.Kinds({2, 1});
        rig.game.NewGame();
        StakkoEngine& e = rig.engine();
        PlayState& st = rig.state();
        st.Score = c.score;
        st.HiScore = c.hiBefore;
        st.Level = 4;
        // A cell in row 22, column 4 blocks the first piece, so the spawn tick ends the game.
        e.Cell(4, 22) = 6;
        rig.Tick();
        EXPECT_EQ(st.GameState, GameOver) << c.score << " vs " << c.hiBefore;
        EXPECT_EQ(st.HiScore, c.hiAfter);
        EXPECT_EQ(rig.store.saved, c.saved);
        EXPECT_EQ(st.Score, c.score);
        EXPECT_EQ(st.Level, 4);

        // "Game Over" stands still from its first tick, until a tick cannot draw or a new
        // game starts.
        EXPECT_TRUE(rig.game.NextTickRedrawsSameFrame());
        // A screen that is not ready leaves the tick unable to draw. The still-frame flag is then
        // cleared, and it is set again after the next tick that can draw.
        rig.screen.ready = false;
        rig.Tick();
        EXPECT_FALSE(rig.game.NextTickRedrawsSameFrame());
        rig.screen.ready = true;
        rig.Tick();
        EXPECT_TRUE(rig.game.NextTickRedrawsSameFrame());
        rig.random.Kinds({2, 1});
        rig.Key(vk::Function(2));
        EXPECT_FALSE(rig.game.NextTickRedrawsSameFrame());
    }
}

}  // namespace
}  // namespace velmora
