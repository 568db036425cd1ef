#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "game/title_sprite.h"
#include "game/web_link.h"

namespace velmora {

// The game flow's variables: the phase, the score and level, the row being cleared, the
// tick's timers and repeat guards, and the window's flags. The Game owns them and changes
// them only through its operations; everything else reads them.
struct PlayState {
    uint8_t GameState = Title;
    int32_t Score = 0;
    int32_t HiScore = 0;
    uint8_t Level = 0;
    int32_t FallDelay = 0;
    uint8_t FullRow = 0;
    int32_t ClearTicks = 0;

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

    bool operator==(const PlayState&) const = default;
};

}  // namespace velmora
