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
using testing::PlayfieldFrame;

// Ticks until the falling piece is locked into the well; returns how many ticks that took
// (0 if it was not within the limit). The next piece may enter in the same tick, so the
// well tells, not the state.
int TicksUntilLock(GameRig& rig, int limit = 60) {
    for (int t = 1; t <= limit; ++t) {
        const auto well = rig.engine().Well;
        rig.Tick();
        if (rig.engine().Well != well) return t;
    }
    return 0;
}

std::string Both(const char* a, const char* b) {
    return std::string(a) + "," + b;
}

TEST(LockTiming, DependsOnTheCountCarriedFromThePreviousLock) {
    struct Case {
        const char* name;
        uint8_t carried;  // LockCount when the piece enters
        bool stepFirst;   // one gravity step before the drop
        bool cannotFall;  // no drop: the piece cannot move down from the spawn position
        int lockTick;     // counting the drop's tick (or the first Playing tick) as 1
        uint8_t countAfter;
    };
    const std::vector<Case> cases = {
        {"dropped at once, no lock since start", 0, false, false, 16, 2},
        {"dropped at once after a lock", 2, false, false, 8, 3},
        {"dropped at once after several such locks", 6, false, false, 8, 7},
        {"stepped once, then dropped", 2, true, false, 16, 2},
        {"cannot fall after spawn, after a lock", 2, false, true, 8, 3},
        {"cannot fall after spawn, no lock since start", 0, false, true, 16, 2},
        // The count is one byte: after 255 it starts again from 0.
        {"dropped at once with the count at 255", 255, false, false, 24, 2},
    };
    for (const Case& c : cases) {
        GameRig rig;
        rig.StartWith(2, 3);
        rig.random.Kinds({4});
        GameAccess::State(rig.game).LockCount = c.carried;
        if (c.cannotFall) {
            rig.engine().Cell(4, 20) = 6;
            rig.engine().Cell(5, 20) = 6;
        }
        if (c.stepFirst) {
            rig.Ticks(8);
            ASSERT_EQ(rig.engine().PieceY, 22) << c.name;
            ASSERT_EQ(GameAccess::State(rig.game).LockCount, 0) << c.name;
        }
        if (!c.cannotFall) rig.input.Hold({InputButton1});
        rig.Tick();
        rig.input.Release();
        const int t = 1 + TicksUntilLock(rig);
        EXPECT_EQ(t, c.lockTick) << c.name;
        EXPECT_EQ(GameAccess::State(rig.game).LockCount, c.countAfter) << c.name;
        EXPECT_EQ(rig.engine().CurKind, 3) << c.name;  // the next piece has entered
    }
}

TEST(LockTiming, TwoDroppedPiecesInARowAfterProgramStart) {
    GameRig rig;
    rig.StartWith(2, 2);
    rig.random.Kinds({2, 2});
    rig.engine().PieceX = 0;
    rig.input.Hold({InputButton1});
    rig.Tick();
    rig.input.Release();
    EXPECT_EQ(1 + TicksUntilLock(rig), 16);  // first lock since start
    rig.engine().PieceX = 6;
    rig.input.Hold({InputButton1});
    rig.Tick();
    rig.input.Release();
    EXPECT_EQ(1 + TicksUntilLock(rig), 8);  // carries the count of the first lock
}

TEST(LockTiming, MovingOffALedgeLetsThePieceFallAgain) {
    GameRig rig;
    rig.StartWith(2);
    rig.engine().Cell(4, 10) = 6;
    rig.Ticks(8);  // one gravity step
    rig.input.Hold({InputButton1});
    rig.Tick();  // lands on the ledge
    rig.input.Release();
    EXPECT_EQ(rig.engine().PieceY, 13);
    rig.Ticks(7);
    EXPECT_EQ(GameAccess::State(rig.game).LockCount, 1);
    rig.input.Hold({InputRight});
    rig.Tick();  // off the ledge
    rig.input.Release();
    rig.Ticks(6);
    EXPECT_EQ(rig.engine().PieceY, 13);
    rig.Tick();
    EXPECT_EQ(rig.engine().PieceY, 12);
    EXPECT_EQ(rig.lastSounds, "move");
    EXPECT_EQ(GameAccess::State(rig.game).LockCount, 0);
    EXPECT_EQ(rig.state().GameState, Playing);
}

TEST(RowClear, RowsAreRemovedTenThenElevenTicksApart) {
    GameRig rig;
    rig.StartWith(1, 5);
    rig.random.Kinds({6});
    FillRow(rig.engine(), 1, {5});
    FillRow(rig.engine(), 2, {5});
    GameAccess::State(rig.game).LockCount = 2;
    rig.input.Hold({InputButton1});
    rig.Tick();  // the bar fills column 5 from the floor
    rig.input.Release();
    ASSERT_EQ(TicksUntilLock(rig), 7);

    EXPECT_EQ(rig.state().GameState, RowClear);
    EXPECT_EQ(rig.state().FullRow, 1);
    EXPECT_EQ(rig.state().ClearTicks, 1);

    std::vector<int> removals;
    std::vector<std::string> callsAtRemoval;
    for (int t = 1; t <= 30 && rig.state().GameState == RowClear; ++t) {
        const int32_t score = rig.state().Score;
        const std::string calls = rig.Tick();
        if (rig.state().Score != score) {
            removals.push_back(t);
            callsAtRemoval.push_back(calls);
            EXPECT_EQ(rig.lastSounds, "row");
        } else {
            EXPECT_EQ(calls, PlayfieldFrame);
            EXPECT_EQ(rig.state().ClearTicks, t <= 10 ? t + 1 : t - 10);
        }
    }
    EXPECT_EQ(removals, (std::vector<int>{10, 21}));
    // After the first removal the old row 2 is now row 1 and starts over; after the last,
    // the next piece enters in the same tick.
    EXPECT_EQ(callsAtRemoval,
              (std::vector<std::string>{PlayfieldFrame, Both(PlayfieldFrame, PlayfieldFrame)}));
    EXPECT_EQ(rig.state().Score, 2);
    EXPECT_EQ(rig.state().GameState, Playing);
    EXPECT_EQ(rig.engine().CurKind, 5);
    for (int r = 1; r <= 22; ++r) {
        for (int c = 1; c <= 10; ++c) {
            EXPECT_EQ(rig.engine().Cell(c, r), (c == 5 && r <= 2) ? 1 : 0) << c << "," << r;
        }
    }
}

TEST(RowClear, LockingTickDrawsTwoFrames) {
    GameRig rig;
    rig.StartWith(1, 5);
    FillRow(rig.engine(), 1, {5});
    GameAccess::State(rig.game).LockCount = 2;
    rig.input.Hold({InputButton1});
    rig.Tick();
    rig.input.Release();
    rig.Ticks(6);
    EXPECT_EQ(rig.Tick(), Both(PlayfieldFrame, PlayfieldFrame));
    EXPECT_EQ(rig.state().GameState, RowClear);
    EXPECT_EQ(rig.lastSounds, "");
}

TEST(Chains, LockWithoutRowsSpawnsInTheSameTickOrEndsTheGame) {
    struct Case {
        const char* name;
        bool blockSpawn;
        std::string calls;
        uint8_t state;
    };
    const std::vector<Case> cases = {
        {"next piece enters", false, Both(PlayfieldFrame, PlayfieldFrame), Playing},
        {"next piece is blocked", true, Both(PlayfieldFrame, PlayfieldFrame) + "," + MessageFrame,
         GameOver},
    };
    for (const Case& c : cases) {
        GameRig rig;
        rig.StartWith(2, 2);
        rig.random.Kinds({4});
        if (c.blockSpawn) {
            for (int r = 1; r <= 20; ++r)
                rig.engine().Cell(4, r) = rig.engine().Cell(5, r) = 3;
        } else {
            rig.engine().PieceX = 0;  // in columns 1 and 2, resting on a cell
            rig.engine().Cell(1, 20) = 3;
        }
        GameAccess::State(rig.game).LockCount = 2;
        rig.Ticks(7);
        EXPECT_EQ(rig.Tick(), c.calls) << c.name;
        EXPECT_EQ(rig.state().GameState, c.state) << c.name;
    }
}

TEST(Chains, GameOverFrameCarriesItsMessage) {
    GameRig rig;
    rig.random.Kinds({2, 2});
    rig.game.NewGame();
    rig.engine().Cell(5, 21) = 1;
    EXPECT_EQ(rig.Tick(), Both(PlayfieldFrame, MessageFrame));
    EXPECT_EQ(rig.state().GameState, GameOver);
    ASSERT_EQ(rig.screen.messages.size(), 1u);
    EXPECT_EQ(rig.screen.messages[0].message, GameMessage::GameOver);
    EXPECT_EQ(rig.screen.messages[0].colour, (Rgb{255, 255, 0}));
    EXPECT_EQ(rig.screen.messages[0].size, 14);
    // The game stays over; keys that are no command change nothing.
    rig.input.Hold({InputLeft, InputButton1});
    const int updates = rig.input.updates;
    rig.Key(vk::Space);
    EXPECT_EQ(rig.Tick(), MessageFrame);
    EXPECT_EQ(rig.input.updates, updates);
    EXPECT_EQ(rig.state().GameState, GameOver);
}

}  // namespace
}  // namespace velmora
