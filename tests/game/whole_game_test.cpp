#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "game/game_access.h"
#include "tests/game/fake_ports.h"

namespace velmora {
namespace {

using testing::GameRig;

// Plays the way a person at the keys would: holds the arrow that brings the piece over
// its target column, then the drop key while the piece can still fall, then lets go so
// that gravity locks it. Only held input states and command keys reach the game.
class Autopilot {
  public:
    explicit Autopilot(GameRig& rig) : rig_(rig) {}

    // The target PieceX of each piece, given the number of pieces spawned before it.
    std::function<int(int)> target;
    // Called at each level end before the continuing key.
    std::function<void()> onLevelEnd;

    int pieces = 0;
    int ticks = 0;

    // Runs until the game reaches `until` or the tick budget is used up.
    void RunUntil(uint8_t until, int budget) {
        int lastKind = -1;
        int32_t lastY = 0;
        while (rig_.state().GameState != until && ticks < budget) {
            StakkoEngine& e = rig_.engine();
            PlayState& st = rig_.state();
            if (st.GameState == LevelEnd) {
                rig_.input.Release();
                if (onLevelEnd) onLevelEnd();
                rig_.Key(vk::Space);
                continue;
            }
            if (st.GameState == Playing) {
                // A new piece stands at the spawn position after a Spawn tick.
                if (e.PieceY == SpawnY && (lastY != SpawnY || lastKind != e.CurKind)) ++pieces;
                lastKind = e.CurKind;
                lastY = e.PieceY;
                const int want = target(pieces - 1);
                if (e.PieceX > want) {
                    rig_.input.Hold({InputLeft});
                } else if (e.PieceX < want) {
                    rig_.input.Hold({InputRight});
                } else if (e.PieceFits(e.PieceX, e.PieceY - 1, e.CurShape)) {
                    rig_.input.Hold({InputButton1});
                } else {
                    rig_.input.Release();
                }
            } else {
                rig_.input.Release();
            }
            rig_.Tick();
            ++ticks;
        }
    }

  private:
    GameRig& rig_;
};

// Upright bars, one per column from left to right: every tenth bar completes four rows.
// A level therefore ends two rows into a group of four whenever 22 x Level is not a
// multiple of four, and those two rows open the next level.
TEST(WholeGame, TenLevelsBackToTheTitleWithTheBestStored) {
    GameRig rig;
    rig.state().HiScore = 100;
    rig.random.Kinds(1, 600);
    rig.Tick();
    rig.Key(vk::Function(2));

    Autopilot pilot(rig);
    pilot.target = [](int n) { return n % 10 - 1; };  // columns 1 to 10 in turn
    std::vector<int> levelsEnded;
    pilot.onLevelEnd = [&] {
        const StakkoEngine& e = rig.engine();
        const PlayState& st = rig.state();
        levelsEnded.push_back(st.Level);
        EXPECT_EQ(st.Score, 22 * st.Level);
        EXPECT_EQ(st.FallDelay, 425 - 25 * st.Level);
        EXPECT_EQ(st.HiScore, 100) << "the best changes only when the game ends";
        EXPECT_TRUE(rig.store.saved.empty());
        EXPECT_EQ(e.FindFullRow() > 0, (22 * st.Level) % 4 != 0) << "level " << int{st.Level};
    };
    pilot.RunUntil(Title, 100000);

    const StakkoEngine& e = rig.engine();
    const PlayState& st = rig.state();
    ASSERT_EQ(st.GameState, Title) << "after " << pilot.ticks << " ticks";
    EXPECT_EQ(levelsEnded, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(st.Score, 220);
    EXPECT_EQ(st.Level, 11);
    EXPECT_EQ(st.FallDelay, 150);
    EXPECT_EQ(st.HiScore, 220);
    EXPECT_EQ(rig.store.saved, std::vector<int32_t>{220});
    EXPECT_EQ(pilot.pieces, 550);
    EXPECT_EQ(e.Well, StakkoEngine{}.Well);
    int rows = 0;
    for (std::string_view s : rig.sound.played.names())
        rows += s == "row";
    EXPECT_EQ(rows, 220);
    EXPECT_EQ(rig.Tick(), "DrawTitleScreen,PresentFrame");
    EXPECT_TRUE(GameAccess::State(rig.game).WebLink.LinkShown);
}

// Four rows cleared first, then every piece dropped straight down the middle until one
// cannot enter.
TEST(WholeGame, StackingInTheMiddleEndsInGameOver) {
    GameRig rig;
    rig.state().HiScore = 3;
    rig.random.Kinds(1, 10);
    for (int i = 0; i < 8; ++i)
        rig.random.Kinds({2, 3, 4, 5, 6, 7, 1});
    rig.Key(vk::Function(2));

    Autopilot pilot(rig);
    pilot.target = [](int n) { return n < 10 ? n % 10 - 1 : SpawnX; };
    pilot.RunUntil(GameOver, 20000);

    const StakkoEngine& e = rig.engine();
    const PlayState& st = rig.state();
    ASSERT_EQ(st.GameState, GameOver) << "after " << pilot.ticks << " ticks";
    EXPECT_GT(pilot.pieces, 10);
    EXPECT_FALSE(e.PieceFits(SpawnX, SpawnY, e.CurShape));
    EXPECT_EQ(st.Score, 4);
    EXPECT_EQ(st.Level, 1);
    EXPECT_EQ(st.HiScore, 4);
    EXPECT_EQ(rig.store.saved, std::vector<int32_t>{4});
    ASSERT_FALSE(rig.screen.messages.empty());
    EXPECT_EQ(rig.screen.messages.back().message, GameMessage::GameOver);

    // Only a new game leaves it.
    rig.Key(vk::Space);
    EXPECT_EQ(rig.Tick(), testing::MessageFrame);
    rig.Key(vk::Function(2));
    EXPECT_EQ(st.GameState, Spawn);
    EXPECT_EQ(st.Score, 0);
    EXPECT_EQ(st.HiScore, 4);
}

}  // namespace
}  // namespace velmora
