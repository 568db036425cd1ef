#include "tools/replay/replay_ports.h"

namespace velmora::replay {

int ScriptedKinds::Random(int n) {
    if (queue_.empty()) throw KindQueueEmpty();
    const int kind = queue_.front();
    queue_.pop_front();
    // The game asks only for kinds: a number from 0 to 6.
    return (kind - 1) % n;
}

void CallLog::AppendTo(std::string& out) const {
    if (names_.empty()) {
        out += '-';
        return;
    }
    for (size_t i = 0; i < names_.size(); ++i) {
        if (i > 0) out += ',';
        out += names_[i];
    }
}

bool RecordingDisplay::DisplayReady() {
    return target_ == nullptr || target_->DisplayReady();
}

void RecordingDisplay::PresentFrame() {
    calls_.Add("PresentFrame");
    if (target_ != nullptr) target_->PresentFrame();
}

void RecordingPainter::ClearScreen() {
    calls_.Add("ClearScreen");
    if (target_ != nullptr) target_->ClearScreen();
}

void RecordingPainter::DrawWell() {
    calls_.Add("DrawWell");
    if (target_ != nullptr) target_->DrawWell();
}

void RecordingPainter::DrawSidePanel() {
    calls_.Add("DrawSidePanel");
    if (target_ != nullptr) target_->DrawSidePanel();
}

void RecordingPainter::DrawFallingPiece() {
    calls_.Add("DrawFallingPiece");
    if (target_ != nullptr) target_->DrawFallingPiece();
}

void RecordingPainter::DrawMessage(std::string_view text, Rgb colour, uint8_t size) {
    calls_.Add("DrawMessage");
    if (target_ != nullptr) target_->DrawMessage(text, colour, size);
}

void RecordingPainter::DrawTitleScreen() {
    calls_.Add("DrawTitleScreen");
    if (target_ != nullptr) target_->DrawTitleScreen();
}

void RecordingPainter::DrawHelpScreen() {
    calls_.Add("DrawHelpScreen");
    if (target_ != nullptr) target_->DrawHelpScreen();
}

}  // namespace velmora::replay
