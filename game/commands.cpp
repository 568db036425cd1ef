/*
 * Handles the window's command keys and buttons. Each button flips one PlayState flag and shows
 * the change through the shell or the timer.
 */
#include "game/game.h"

namespace velmora {
namespace {

constexpr uint32_t ContinueDropGuard = 200;  // holds back a drop key used to continue

}  // namespace

void Game::FormKeyDown(uint16_t key, ShiftState shift) {
    // Ctrl and function-key chords are tested first, so they work on every screen. Any other key
    // without Alt leaves Help, or continues from LevelEnd, but only while the game is not paused.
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
    } else if (!shift.alt && state_.GameState == Help && !state_.Paused) {
        // Arms the drop guard so that the key which continued the game is not taken as a hard drop
        // by the next Playing tick while it is still held.
        state_.DropGuard = ContinueDropGuard;
        HelpButtonClick();
    } else if (!shift.alt && state_.GameState == LevelEnd && !state_.Paused) {
        state_.DropGuard = ContinueDropGuard;
        AdvanceLevel();
    }
}

void Game::PauseButtonClick() {
    state_.Paused = !state_.Paused;
    // Pause glyph 1 while paused, 0 otherwise. With the timer off, no tick runs until the game is
    // unpaused.
    services_.shell.SetPauseGlyph(state_.Paused ? 1 : 0);
    services_.timer.SetEnabled(!state_.Paused);
}

void Game::SoundButtonClick() {
    state_.SoundOn = !state_.SoundOn;
    services_.shell.SetSoundGlyph(state_.SoundOn ? 2 : 3);
}

void Game::HelpButtonClick() {
    if (state_.GameState == Help) {
        // Returns to whatever state Help was opened from.
        state_.GameState = state_.StateBeforeHelp;
        state_.WebLink.LinkShown = false;
    } else {
        state_.WebLink.LinkShown = true;
        state_.StateBeforeHelp = state_.GameState;
        state_.GameState = Help;
    }
}

void Game::ToggleFullScreen() {
    state_.FullScreen = !state_.FullScreen;
    // The timer is off during the switch, so no tick draws while the display mode is changing.
    services_.timer.SetEnabled(false);
    services_.shell.SwitchDisplayMode(state_.FullScreen);
    services_.timer.SetEnabled(true);
}

}  // namespace velmora
