#pragma once

#include <cstdint>

#include "engine/stakko_engine.h"
#include "game/ports.h"
#include "game/title_sprite.h"
#include "game/virtual_keys.h"
#include "game/web_link.h"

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
};

// Every variable of the running game and the handlers that change them: the tick, new
// game and levels, and the command keys. Lives as long as the main window.
class Game {
  public:
    explicit Game(GameServices services) : services_(services) { engine.GameState = Title; }

    StakkoEngine engine;

    // Game loop.
    uint32_t FallTimer = 0;
    uint8_t LockCount = 0;
    uint32_t LeftGuard = 0;
    uint32_t RightGuard = 0;
    uint32_t RotateCwGuard = 0;
    uint32_t RotateCcwGuard = 0;
    uint32_t DropGuard = 0;
    uint8_t StateBeforeHelp = 0;
    uint8_t HelpTicks = 120;

    // Shell flags.
    bool SoundOn = true;
    bool Paused = false;
    bool FullScreen = false;
    TWebLink WebLink;
    TitleSpriteSet TitleSprites{};

    // The frame timer's handler; both arguments are ignored, one interval is assumed.
    void GameTimerTimer();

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
    void PlayingBlock();
    void RowClearBlock();
    void SpawnBlock();
    void PlayIfSoundOn(std::string_view name);
    void TryTurn(bool clockwise);
    void DrawPlayfield();
    // One guarded action: arms its guard when attempted, clears it on release.
    template <typename Action>
    void GuardedAction(InputState state, uint32_t& guard, Action action);

    GameServices services_;
};

}  // namespace velmora
