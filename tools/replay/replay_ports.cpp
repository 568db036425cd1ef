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

void RecordingPainter::DrawWell(const PlayfieldView& view) {
    calls_.Add("DrawWell");
    if (target_ != nullptr) target_->DrawWell(view);
}

void RecordingPainter::DrawSidePanel(const PlayfieldView& view) {
    calls_.Add("DrawSidePanel");
    if (target_ != nullptr) target_->DrawSidePanel(view);
}

void RecordingPainter::DrawFallingPiece(const PlayfieldView& view) {
    calls_.Add("DrawFallingPiece");
    if (target_ != nullptr) target_->DrawFallingPiece(view);
}

void RecordingPainter::DrawMessage(GameMessage message, Rgb colour, uint8_t size) {
    calls_.Add("DrawMessage");
    if (target_ != nullptr) target_->DrawMessage(message, colour, size);
}

void RecordingPainter::DrawTitleScreen(const ScreenView& view) {
    calls_.Add("DrawTitleScreen");
    if (target_ != nullptr) target_->DrawTitleScreen(view);
}

void RecordingPainter::DrawHelpScreen(const ScreenView& view) {
    calls_.Add("DrawHelpScreen");
    if (target_ != nullptr) target_->DrawHelpScreen(view);
}

TextExtent RecordingPainter::MeasureLink(std::string_view text, bool underlined) {
    return target_ != nullptr ? target_->MeasureLink(text, underlined) : TextExtent{};
}

}  // namespace velmora::replay
