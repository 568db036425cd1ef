/*
 * Drives Game's key handler and its pause, sound, full-screen and help buttons through a GameRig
 * of recording ports. Each test sets up a play state and issues keys or button clicks. It then
 * reads the state, the flags reached through GameAccess, the shell's log and the timer's switch
 * record. The rig's Tick only reaches the game while the timer is enabled, so pausing or a failed
 * full-screen switch makes ticks draw nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/game_access.h"
#include "tests/game/fake_ports.h"

namespace velmora {
namespace {

using testing::GameRig;
using testing::PieceFrame;

constexpr ShiftState None{};
constexpr ShiftState Ctrl{.ctrl = true};
constexpr ShiftState Alt{.alt = true};
constexpr ShiftState ShiftHeld{.shift = true};
constexpr ShiftState CtrlShift{.shift = true, .ctrl = true};
constexpr ShiftState CtrlAlt{.alt = true, .ctrl = true};

// The key handler's rows are tested in order: an earlier row wins over a later one.
TEST(KeyTable, FirstMatchingRowActs) {
    struct Case {
        const char* name;
        uint8_t state;
        bool paused;
        uint16_t key;
        ShiftState mods;
        uint8_t wantState;
        bool wantPaused;
        bool wantSoundOn;
        bool wantFullScreen;
        uint32_t wantDropGuard;
        uint8_t wantLevel;
    };
    // Ctrl+P toggles the pause, with or without Shift, and Ctrl+S toggles the sound, with or
    // without Alt, also while paused. F2 starts a game at level 1 even from paused Help. F1 opens
    // Help, also while paused, and Shift+F1 closes it without arming DropGuard. Alt+Enter switches
    // to full screen. With no Alt held and the game not paused, any other key leaves Help for
    // StateBeforeHelp, or goes from LevelEnd to Spawn at the next level; both arm DropGuard to
    // 200. In the other states such a key does nothing.
    const uint16_t P = vk::Letter('P'), S = vk::Letter('S'), F1 = vk::Function(1),
                   F2 = vk::Function(2), F4 = vk::Function(4);
    // In Help, the state underneath is LevelEnd at level 3.
    const std::vector<Case> cases = {
        {"Ctrl+P pauses in Help", Help, false, P, Ctrl, Help, true, true, false, 0, 3},
        {"Ctrl+Shift+P pauses at LevelEnd", LevelEnd, false, P, CtrlShift, LevelEnd, true, true,
         false, 0, 3},
        {"Ctrl+P resumes", Playing, true, P, Ctrl, Playing, false, true, false, 0, 3},
        {"P alone closes Help", Help, false, P, None, LevelEnd, false, true, false, 200, 3},
        {"Ctrl+Alt+S toggles sound in Help", Help, false, S, CtrlAlt, Help, false, false, false, 0,
         3},
        {"Ctrl+S at LevelEnd while paused", LevelEnd, true, S, Ctrl, LevelEnd, true, false, false,
         0, 3},
        {"Alt+F2 starts a game from Title", Title, false, F2, Alt, Spawn, false, true, false, 0, 1},
        {"F2 in Help while paused", Help, true, F2, None, Spawn, true, true, false, 0, 1},
        {"F1 at LevelEnd opens Help", LevelEnd, false, F1, None, Help, false, true, false, 0, 3},
        {"Shift+F1 closes Help without arming", Help, false, F1, ShiftHeld, LevelEnd, false, true,
         false, 0, 3},
        {"F1 while paused opens Help", Playing, true, F1, None, Help, true, true, false, 0, 3},
        {"Alt+Enter in Help", Help, false, vk::Return, Alt, Help, false, true, true, 0, 3},
        {"Ctrl+Alt+Enter at LevelEnd", LevelEnd, false, vk::Return, CtrlAlt, LevelEnd, false, true,
         true, 0, 3},
        {"Enter closes Help", Help, false, vk::Return, None, LevelEnd, false, true, false, 200, 3},
        {"Escape closes Help", Help, false, vk::Escape, None, LevelEnd, false, true, false, 200, 3},
        {"Shift alone closes Help", Help, false, vk::Shift, ShiftHeld, LevelEnd, false, true, false,
         200, 3},
        {"Ctrl alone continues", LevelEnd, false, vk::Control, Ctrl, Spawn, false, true, false, 200,
         4},
        {"Space continues", LevelEnd, false, vk::Space, None, Spawn, false, true, false, 200, 4},
        {"Ctrl+Shift+X continues", LevelEnd, false, vk::Letter('X'), CtrlShift, Spawn, false, true,
         false, 200, 4},
        {"Alt alone stays in Help", Help, false, vk::Menu, Alt, Help, false, true, false, 0, 3},
        {"Alt+F4 stays at LevelEnd", LevelEnd, false, F4, Alt, LevelEnd, false, true, false, 0, 3},
        {"Space in Help while paused", Help, true, vk::Space, None, Help, true, true, false, 0, 3},
        {"Space at LevelEnd while paused", LevelEnd, true, vk::Space, None, LevelEnd, true, true,
         false, 0, 3},
        {"Space in Title", Title, false, vk::Space, None, Title, false, true, false, 0, 3},
        {"Space in GameOver", GameOver, false, vk::Space, None, GameOver, false, true, false, 0, 3},
        {"Space while Playing", Playing, false, vk::Space, None, Playing, false, true, false, 0, 3},
        {"Space in RowClear", RowClear, false, vk::Space, None, RowClear, false, true, false, 0, 3},
        {"Space in Spawn", Spawn, false, vk::Space, None, Spawn, false, true, false, 0, 3},
    };
    for (const Case& c : cases) {
        GameRig rig;
        rig.random.Kinds({2});
        PlayState& st = rig.state();
        st.Level = 3;
        st.FallDelay = 350;
        st.Score = 66;
        st.GameState = c.state;
        // Help returns to StateBeforeHelp, so the cases leaving Help expect LevelEnd.
        GameAccess::State(rig.game).StateBeforeHelp = LevelEnd;
        GameAccess::State(rig.game).Paused = c.paused;
        // The rig mirrors the stopped timer of a paused game.
        rig.timer.enabled = !c.paused;

        rig.Key(c.key, c.mods);

        EXPECT_EQ(st.GameState, c.wantState) << c.name;
        EXPECT_EQ(GameAccess::State(rig.game).Paused, c.wantPaused) << c.name;
        EXPECT_EQ(GameAccess::State(rig.game).SoundOn, c.wantSoundOn) << c.name;
        EXPECT_EQ(GameAccess::State(rig.game).FullScreen, c.wantFullScreen) << c.name;
        EXPECT_EQ(GameAccess::State(rig.game).DropGuard, c.wantDropGuard) << c.name;
        EXPECT_EQ(st.Level, c.wantLevel) << c.name;
    }
}

TEST(Pause, EachPressTogglesGlyphAndTimer) {
    GameRig rig;
    rig.StartWith(2);
    for (int press = 0; press < 3; ++press)
        rig.Key(vk::Letter('P'), Ctrl);  // auto-repeat
    EXPECT_TRUE(GameAccess::State(rig.game).Paused);
    EXPECT_EQ(rig.shell.log,
              (std::vector<std::string>{"PauseGlyph 1", "PauseGlyph 0", "PauseGlyph 1"}));
    // Pausing turns the timer off, so the Tick calls below never reach the game and the piece
    // keeps its row.
    EXPECT_FALSE(rig.timer.enabled);
    const int32_t y = rig.engine().PieceY;
    for (int t = 0; t < 20; ++t)
        EXPECT_EQ(rig.Tick(), "");
    EXPECT_EQ(rig.engine().PieceY, y);
    // The pause button resumes as Ctrl+P does and turns the timer back on.
    rig.game.PauseButtonClick();
    EXPECT_TRUE(rig.timer.enabled);
    EXPECT_EQ(rig.Tick(), PieceFrame);
}

TEST(Pause, NewGameRunsButLeavesThePauseFlag) {
    GameRig rig;
    rig.Key(vk::Letter('P'), Ctrl);
    rig.random.Kinds({2, 2});
    // F2 starts the game while paused: the timer is turned on, yet Paused stays true and no glyph
    // is logged.
    rig.Key(vk::Function(2));
    EXPECT_TRUE(rig.timer.enabled);
    EXPECT_TRUE(GameAccess::State(rig.game).Paused);
    EXPECT_EQ(rig.shell.log, std::vector<std::string>{"PauseGlyph 1"});
    rig.Tick();
    EXPECT_EQ(rig.state().GameState, Playing);

    // While the flag stands, keys that would leave Help are ignored.
    rig.Key(vk::Function(1));
    rig.Key(vk::Space);
    EXPECT_EQ(rig.state().GameState, Help);

    rig.Key(vk::Letter('P'), Ctrl);
    EXPECT_FALSE(GameAccess::State(rig.game).Paused);
    EXPECT_TRUE(rig.timer.enabled);
    EXPECT_EQ(rig.shell.log.back(), "PauseGlyph 0");
    // Once unpaused, the same Space closes Help back to Playing.
    rig.Key(vk::Space);
    EXPECT_EQ(rig.state().GameState, Playing);
}

TEST(Pause, HelpOpenedWhilePausedShowsOnlyWhenTheTimerRuns) {
    GameRig rig;
    rig.StartWith(2);
    rig.Key(vk::Letter('P'), Ctrl);
    rig.Key(vk::Function(1));
    EXPECT_EQ(rig.state().GameState, Help);
    // Ctrl+P turned the timer off, so Help is not drawn until the next Ctrl+P turns it on.
    EXPECT_EQ(rig.Tick(), "");
    rig.Key(vk::Letter('P'), Ctrl);
    EXPECT_EQ(rig.Tick(), "DrawHelpScreen,PresentFrame");
}

TEST(Sound, TogglesFlagAndGlyph) {
    GameRig rig;
    // Sound toggles change only the flag and the glyph, logging 3 when off and 2 when on, and
    // leave the timer alone.
    rig.Key(vk::Letter('S'), Ctrl);
    EXPECT_FALSE(GameAccess::State(rig.game).SoundOn);
    rig.game.SoundButtonClick();
    EXPECT_TRUE(GameAccess::State(rig.game).SoundOn);
    EXPECT_EQ(rig.shell.log, (std::vector<std::string>{"SoundGlyph 3", "SoundGlyph 2"}));
    EXPECT_TRUE(rig.timer.switches.empty());
}

TEST(FullScreen, SwitchesWithTheTimerOffAndEndsWithItOn) {
    GameRig rig;
    rig.StartWith(2);
    rig.Key(vk::Letter('P'), Ctrl);
    // The logs are cleared after the pause, so only the switches are recorded.
    rig.shell.log.clear();
    rig.timer.switches.clear();

    // Each switch, by key or by ToggleFullScreen, runs with the timer off and turns it on
    // afterwards. That gives off, on, off, on in the timer's record.
    rig.Key(vk::Return, Alt);
    EXPECT_TRUE(GameAccess::State(rig.game).FullScreen);
    rig.game.ToggleFullScreen();
    EXPECT_FALSE(GameAccess::State(rig.game).FullScreen);
    EXPECT_EQ(rig.shell.log, (std::vector<std::string>{"Switch full", "Switch windowed"}));
    EXPECT_EQ(rig.shell.timerOnDuringSwitch, (std::vector<bool>{false, false}));
    EXPECT_EQ(rig.timer.switches, (std::vector<bool>{false, true, false, true}));
    // The timer runs although the game is still paused; the state is untouched.
    EXPECT_TRUE(GameAccess::State(rig.game).Paused);
    EXPECT_EQ(rig.state().GameState, Playing);
    rig.Key(vk::Letter('P'), Ctrl);
    EXPECT_FALSE(GameAccess::State(rig.game).Paused);
    EXPECT_TRUE(rig.timer.enabled);
}

TEST(FullScreen, FailedSwitchLeavesTheTimerOffUntilTheWayBack) {
    GameRig rig;
    rig.shell.failNextSwitch = true;
    // The flag is set although the shell throws, and the timer stays off, so the tick below is not
    // delivered.
    EXPECT_THROW(rig.Key(vk::Return, Alt), std::runtime_error);
    EXPECT_TRUE(GameAccess::State(rig.game).FullScreen);
    EXPECT_FALSE(rig.timer.enabled);
    EXPECT_EQ(rig.Tick(), "");

    // Switching back succeeds and turns the timer on again.
    rig.Key(vk::Return, Alt);
    EXPECT_FALSE(GameAccess::State(rig.game).FullScreen);
    EXPECT_TRUE(rig.timer.enabled);
    EXPECT_EQ(rig.shell.log, (std::vector<std::string>{"Switch full", "Switch windowed"}));
}

TEST(Help, FreezesThePieceAndReturnsToIt) {
    GameRig rig;
    rig.StartWith(7);
    rig.Ticks(3);
    const StakkoEngine before = rig.engine();
    const uint32_t fallTimer = GameAccess::State(rig.game).FallTimer;
    // Held left and drop would act on a Playing tick, so Help ticks must ignore them.
    rig.input.Hold({InputLeft, InputButton1});
    rig.Key(vk::Function(1));
    EXPECT_EQ(GameAccess::State(rig.game).StateBeforeHelp, Playing);
    const int updates = rig.input.updates;
    for (int t = 0; t < 30; ++t)
        EXPECT_EQ(rig.Tick(), "DrawHelpScreen,PresentFrame");
    // Help ticks neither poll input, move the piece nor count the fall timer; they only draw the
    // help screen with the link shown.
    EXPECT_EQ(rig.input.updates, updates);
    EXPECT_EQ(rig.engine().PieceX, before.PieceX);
    EXPECT_EQ(rig.engine().PieceY, before.PieceY);
    EXPECT_EQ(GameAccess::State(rig.game).FallTimer, fallTimer);
    EXPECT_TRUE(GameAccess::State(rig.game).WebLink.LinkShown);

    // The help button returns to Playing without arming DropGuard, and the first Playing tick
    // after it adds 50 to FallTimer.
    rig.game.HelpButtonClick();
    EXPECT_EQ(rig.state().GameState, Playing);
    EXPECT_FALSE(GameAccess::State(rig.game).WebLink.LinkShown);
    EXPECT_EQ(GameAccess::State(rig.game).DropGuard, 0u);
    rig.input.Release();
    EXPECT_EQ(rig.Tick(), PieceFrame);
    EXPECT_EQ(GameAccess::State(rig.game).FallTimer, fallTimer + 50);
}

TEST(Help, OpenedFromLevelEndReturnsThereAndTheNextKeyContinues) {
    GameRig rig;
    rig.random.Kinds({2, 2});
    rig.game.NewGame();
    rig.Tick();
    rig.state().GameState = LevelEnd;
    rig.state().Score = 22;
    rig.Key(vk::Function(1));
    rig.Tick();
    // The first Q only closes Help; a second key is needed at LevelEnd to go on to level 2.
    rig.Key(vk::Letter('Q'));
    EXPECT_EQ(rig.state().GameState, LevelEnd);
    EXPECT_EQ(rig.state().Level, 1);
    EXPECT_EQ(rig.Tick(), testing::MessageFrame);
    rig.Key(vk::Letter('Q'));
    EXPECT_EQ(rig.state().Level, 2);
    EXPECT_EQ(rig.state().GameState, Spawn);
}

TEST(Help, OpenedFromTitleReturnsToTitle) {
    GameRig rig;
    rig.Key(vk::Function(1));
    EXPECT_EQ(rig.Tick(), "DrawHelpScreen,PresentFrame");
    rig.Key(vk::Function(1));
    EXPECT_EQ(rig.state().GameState, Title);
    EXPECT_FALSE(GameAccess::State(rig.game).WebLink.LinkShown);
    // Closing Help hides the link, and drawing the title shows it again.
    EXPECT_EQ(rig.Tick(), "DrawTitleScreen,PresentFrame");
    EXPECT_TRUE(GameAccess::State(rig.game).WebLink.LinkShown);
}

}  // namespace
}  // namespace velmora
