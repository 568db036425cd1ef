#pragma once

#include <cstdint>

#include <string_view>

#include "engine/stakko_engine.h"
#include "game/frame_view.h"
#include "game/play_state.h"
#include "game/ports.h"
#include "game/virtual_keys.h"

namespace velmora {

// The services the game reaches the outside through; all outlive the game.
struct GameServices {
    DisplayPort& display;
    FramePainter& painter;
    InputPort& input;
    SoundPort& sound;
    TimerPort& timer;
    RandomSource& random;  // the next piece's kind
    HighScoreStore& store;
    ShellPort& shell;
    // The title figures' chance; the kinds' own source when none is given, as in the game.
    RandomSource* figures = nullptr;
};

// The running game: the well and the piece, the game flow's variables, and the handlers
// that change them: the tick, new game and levels, and the command keys. Lives as long as
// the main window.
class Game {
  public:
    explicit Game(GameServices services) : services_(services) {}

    const StakkoEngine& engine() const { return engine_; }
    const PlayState& state() const { return state_; }

    // The title screen as the main window's creation leaves it: the figures spread over the
    // screen at random, the link glowing with linkText, help's rotation at its start.
    void StartTitle(std::string_view linkText);
    // The best score as the store holds it.
    void SetHiScore(int32_t hiScore);
    // A score above the high score raises it and saves it. HiScore is raised before the
    // save, so it holds the new value also when the store throws.
    void KeepBestScore();
    void SetSoundOn(bool soundOn) { state_.SoundOn = soundOn; }
    // The pointer moved to (x, y) of the drawing surface; returns whether it is on the link.
    bool PointAt(int32_t x, int32_t y);

    // The frame timer's handler; both arguments are ignored, one interval is assumed.
    void GameTimerTimer();
    // Whether the next tick would only draw again the frame the last tick drew: "Game Over"
    // and "Level accomplished" stand still until something else happens, so that the event
    // loop may sleep through their ticks instead of waking for each.
    bool NextTickRedrawsSameFrame() const {
        return stillFrame_ != 0 && stillFrame_ == state_.GameState;
    }
    // How many of the coming ticks would only count the fall timer on, as long as nothing
    // held is let go and nothing new is held: in a game with no key down, most ticks wait
    // for the next step. The event loop may sleep through them and pass them at once.
    uint32_t QuietTicksAhead();
    // Does what that many quiet ticks do, without reading input or drawing; only for ticks
    // that QuietTicksAhead counted.
    void PassQuietTicks(uint32_t ticks);

    void NewGame();
    void AdvanceLevel();
    void EndGame();

    // The window's key handler over virtual-key codes.
    void FormKeyDown(uint16_t key, ShiftState shift);
    void StartButtonClick() { NewGame(); }
    void PauseButtonClick();
    void SoundButtonClick();
    void HelpButtonClick();
    // Throws what the display throws when it cannot open in the new mode; the timer then
    // stays off.
    void ToggleFullScreen();

    GameServices& services() { return services_; }

  private:
    friend struct GameAccess;

    void PlayingBlock();
    void RowClearBlock();
    void SpawnBlock();
    // A full row found (1 to 22) starts its removal; none (0) lets the next piece come.
    void ClearRowOrSpawn(uint8_t fullRow);
    void PlayIfSoundOn(std::string_view name);
    void TryTurn(bool clockwise);
    // Fills the view that the frame's drawing routines read.
    const FrameView& BuildView();
    // Clears the screen and draws the well and the side panel; returns the frame's view.
    const PlayfieldView& DrawPlayfield();
    // The title figures fall and turn one step; one that has left the bottom comes back from
    // above as a new figure.
    void MoveTitleFigures();
    // The link's box, centred where the title and help screens draw it; a hidden link keeps
    // its last box.
    void PlaceLink();
    RandomSource& FigureChance();
    // One guarded action: arms its guard when attempted, clears it on release.
    template <typename Action>
    void GuardedAction(InputState state, uint32_t& guard, Action action);

    GameServices services_;
    StakkoEngine engine_;
    PlayState state_;
    FrameView view_;
    // The standing state whose frame the last tick drew and presented; 0 after any other tick.
    uint8_t stillFrame_ = 0;
};

}  // namespace velmora
