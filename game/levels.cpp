#include "game/game.h"

namespace velmora {
namespace {

constexpr int32_t FirstFallDelay = 400;  // ms at level 1
constexpr int32_t FallDelayStep = 25;    // each level is this much faster
constexpr uint8_t LastLevel = 10;

}  // namespace

void Game::NewGame() {
    WebLink.LinkShown = false;
    engine.ClearWell();
    engine.Score = 0;
    engine.Level = 1;
    engine.GameState = Spawn;
    services_.timer.SetEnabled(true);
    engine.NextKind = StakkoEngine::RandomKind(services_.random);
    engine.FallDelay = FirstFallDelay;
    FallTimer = 0;
}

void Game::AdvanceLevel() {
    ++engine.Level;
    engine.FallDelay -= FallDelayStep;
    if (engine.Level > LastLevel) {
        engine.GameState = Title;
        if (engine.Score > engine.HiScore) {
            engine.HiScore = engine.Score;
            services_.store.SaveHighScore(engine.HiScore);
        }
        return;
    }
    // Rows left full when the level ended are removed first and count for the new level.
    engine.FullRow = engine.FindFullRow();
    if (engine.FullRow > 0) {
        engine.ClearTicks = 0;
        engine.GameState = RowClear;
    } else {
        engine.GameState = Spawn;
    }
}

void Game::EndGame() {
    engine.GameState = GameOver;
    if (engine.Score > engine.HiScore) {
        engine.HiScore = engine.Score;
        services_.store.SaveHighScore(engine.HiScore);
    }
}

}  // namespace velmora
