/*
 * Logs each drawing and present call by name in one CallLog, and keeps each message's arguments,
 * before passing the call on to a target when one is set. The log therefore keeps the same order
 * whether or not real services stand behind it. The shell writes glyph changes and display
 * switches as text lines, and can be made to fail one switch.
 */
#include "game/stand_ins/recorders.h"

#include <stdexcept>

namespace velmora {

// With names A, B and C, Joined(1) gives "B,C". A from at or past the end gives an empty string.
std::string CallLog::Joined(size_t from) const {
    std::string out;
    for (size_t i = from; i < names_.size(); ++i) {
        if (i > from) out += ',';
        out += names_[i];
    }
    return out;
}

void CallLog::AppendTo(std::string& out) const {
    // The dash keeps an empty log visible when several logs are joined into one line.
    if (names_.empty()) {
        out += '-';
        return;
    }
    for (size_t i = 0; i < names_.size(); ++i) {
        if (i > 0) out += ',';
        out += names_[i];
    }
}

bool RecordingScreen::DisplayReady() {
    // Not logged; with a display target, its answer replaces the ready flag.
    return displayTarget_ != nullptr ? displayTarget_->DisplayReady() : ready;
}

void RecordingScreen::PresentFrame() {
    calls.Add("PresentFrame");
    if (displayTarget_ != nullptr) displayTarget_->PresentFrame();
}

void RecordingScreen::ClearScreen() {
    calls.Add("ClearScreen");
    if (painterTarget_ != nullptr) painterTarget_->ClearScreen();
}

void RecordingScreen::DrawWell(const PlayfieldView& view) {
    calls.Add("DrawWell");
    if (painterTarget_ != nullptr) painterTarget_->DrawWell(view);
}

void RecordingScreen::DrawSidePanel(const PlayfieldView& view) {
    calls.Add("DrawSidePanel");
    if (painterTarget_ != nullptr) painterTarget_->DrawSidePanel(view);
}

void RecordingScreen::DrawFallingPiece(const PlayfieldView& view) {
    calls.Add("DrawFallingPiece");
    if (painterTarget_ != nullptr) painterTarget_->DrawFallingPiece(view);
}

void RecordingScreen::DrawMessage(GameMessage message, Rgb colour, uint8_t size) {
    calls.Add("DrawMessage");
    messages.push_back({message, colour, size});
    if (painterTarget_ != nullptr) painterTarget_->DrawMessage(message, colour, size);
}

void RecordingScreen::DrawTitleScreen(const ScreenView& view) {
    calls.Add("DrawTitleScreen");
    if (painterTarget_ != nullptr) painterTarget_->DrawTitleScreen(view);
}

void RecordingScreen::DrawHelpScreen(const ScreenView& view) {
    calls.Add("DrawHelpScreen");
    if (painterTarget_ != nullptr) painterTarget_->DrawHelpScreen(view);
}

TextExtent RecordingScreen::MeasureLink(std::string_view text, bool underlined) {
    if (painterTarget_ != nullptr) return painterTarget_->MeasureLink(text, underlined);
    // Without a painter, underlining changes nothing: an 8 by 16 linkCharacter and a 10-character
    // text give 80 by 16.
    return {linkCharacter.Width * static_cast<int32_t>(text.size()), linkCharacter.Height};
}

void RecordingShell::SetPauseGlyph(int image) {
    log.push_back("PauseGlyph " + std::to_string(image));
}

void RecordingShell::SetSoundGlyph(int image) {
    log.push_back("SoundGlyph " + std::to_string(image));
}

void RecordingShell::SwitchDisplayMode(bool fullScreen) {
    log.emplace_back(fullScreen ? "Switch full" : "Switch windowed");
    // Taken before a failure throws, so a failed switch still records the timer's state.
    if (timer_ != nullptr) timerOnDuringSwitch.push_back(timer_->Enabled());
    if (failNextSwitch) {
        // Cleared before the throw, so only this one switch fails.
        failNextSwitch = false;
        throw std::runtime_error("no 800 x 600 mode");
    }
}

}  // namespace velmora
