#pragma once

#include "game/game.h"

namespace velmora {

// Reaches past a game's operations to its variables, to set up a position for a test or a
// benchmark. The program itself never includes this.
struct GameAccess {
    static StakkoEngine& Engine(Game& game) { return game.engine_; }
    static PlayState& State(Game& game) { return game.state_; }
};

}  // namespace velmora
