#pragma once

#include <cstdint>

namespace velmora {

// The phases of the game loop, stored in one unsigned byte.
enum GameStateValue : uint8_t {
    Playing = 1,
    GameOver = 2,
    Title = 3,
    Spawn = 4,
    RowClear = 5,
    LevelEnd = 6,
    Help = 7,
};

}  // namespace velmora
