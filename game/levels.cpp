#include "game/game.h"

namespace velmora {
namespace {

constexpr int32_t FirstFallDelay = 400;  // ms at level 1
constexpr int32_t FallDelayStep = 25;    // each level is this much faster
constexpr uint8_t LastLevel = 10;

}  // namespace

void Game::NewGame() {
    state_.WebLink.LinkShown = false;
    engine_.ClearWell();
    state_.Score = 0;
    state_.Level = 1;
    state_.GameState = Spawn;
    services_.timer.SetEnabled(true);
    engine_.NextKind = StakkoEngine::RandomKind(services_.random);
    state_.FallDelay = FirstFallDelay;
    state_.FallTimer = 0;
}

void Game::AdvanceLevel() {
    ++state_.Level;
    state_.FallDelay -= FallDelayStep;
    if (state_.Level > LastLevel) {
        state_.GameState = Title;
        KeepBestScore();
        return;
    }
    // Rows left full when the level ended are removed first and count for the new level.
    ClearRowOrSpawn(engine_.FindFullRow());
}

void Game::EndGame() {
    state_.GameState = GameOver;
    KeepBestScore();
}

void Game::ClearRowOrSpawn(uint8_t fullRow) {
    state_.FullRow = fullRow;
    if (fullRow > 0) {
        state_.ClearTicks = 0;
        state_.GameState = RowClear;
    } else {
        state_.GameState = Spawn;
    }
}

void Game::SetHiScore(int32_t hiScore) {
    state_.HiScore = hiScore;
}

void Game::KeepBestScore() {
    if (state_.Score <= state_.HiScore) return;
    state_.HiScore = state_.Score;
    services_.store.SaveHighScore(state_.HiScore);
}

}  // namespace velmora
