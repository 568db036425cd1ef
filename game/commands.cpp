#include "game/game.h"

namespace velmora {
namespace {

constexpr uint32_t ContinueDropGuard = 200;  // holds back a drop key used to continue

}  // namespace

void Game::FormKeyDown(uint16_t key, ShiftState shift) {
    if (key == vk::Letter('P') && shift.ctrl) {
        PauseButtonClick();
    } else if (key == vk::Letter('S') && shift.ctrl) {
        SoundButtonClick();
    } else if (key == vk::Function(2)) {
        StartButtonClick();
    } else if (key == vk::Function(1)) {
        HelpButtonClick();
    } else if (key == vk::Return && shift.alt) {
        ToggleFullScreen();
    } else if (!shift.alt && engine.GameState == Help && !Paused) {
        DropGuard = ContinueDropGuard;
        HelpButtonClick();
    } else if (!shift.alt && engine.GameState == LevelEnd && !Paused) {
        DropGuard = ContinueDropGuard;
        AdvanceLevel();
    }
}

void Game::PauseButtonClick() {
    Paused = !Paused;
    services_.shell.SetPauseGlyph(Paused ? 1 : 0);
    services_.timer.SetEnabled(!Paused);
}

void Game::SoundButtonClick() {
    SoundOn = !SoundOn;
    services_.shell.SetSoundGlyph(SoundOn ? 2 : 3);
}

void Game::HelpButtonClick() {
    if (engine.GameState == Help) {
        engine.GameState = StateBeforeHelp;
        WebLink.LinkShown = false;
    } else {
        WebLink.LinkShown = true;
        StateBeforeHelp = engine.GameState;
        engine.GameState = Help;
    }
}

void Game::ToggleFullScreen() {
    FullScreen = !FullScreen;
    services_.timer.SetEnabled(false);
    services_.shell.SwitchDisplayMode(FullScreen);
    services_.timer.SetEnabled(true);
}

}  // namespace velmora
