#include "render/frame_memo.h"

#include <cassert>
#include <cstring>

namespace velmora {

bool FrameMemo::Call::operator==(const Call& other) const {
    return routine == other.routine && colour == other.colour && size == other.size &&
           textLength == other.textLength &&
           std::memcmp(text.data(), other.text.data(), textLength) == 0;
}

FrameMemo::FrameMemo(FramePainter& painter, TDXDraw& display, const Game& game)
    : painter_(painter), display_(display), game_(game) {}

FrameMemo::Inputs FrameMemo::Capture() const {
    const StakkoEngine& e = game_.engine();
    const PlayState& st = game_.state();
    Inputs in;
    in.Well = e.Well;
    in.CurKind = e.CurKind;
    in.CurShape = e.CurShape;
    in.NextKind = e.NextKind;
    in.NextShape = e.NextShape;
    in.PieceX = e.PieceX;
    in.PieceY = e.PieceY;
    in.FullRow = st.FullRow;
    in.ClearTicks = st.ClearTicks;
    in.GameState = st.GameState;
    in.Score = st.Score;
    in.HiScore = st.HiScore;
    in.Level = st.Level;
    in.Generation = display_.SurfaceGeneration();
    return in;
}

void FrameMemo::Draw(const Call& call) {
    switch (call.routine) {
        case Routine::ClearScreen:
            painter_.ClearScreen();
            break;
        case Routine::DrawWell:
            painter_.DrawWell();
            break;
        case Routine::DrawSidePanel:
            painter_.DrawSidePanel();
            break;
        case Routine::DrawFallingPiece:
            painter_.DrawFallingPiece();
            break;
        case Routine::DrawMessage:
            painter_.DrawMessage(std::string_view(call.text.data(), call.textLength), call.colour,
                                 call.size);
            break;
    }
}

void FrameMemo::CatchUp(size_t upTo) {
    pending_ = false;
    for (size_t i = 0; i < upTo; ++i)
        Draw(current_.calls[i]);
}

void FrameMemo::Record(const Call& call) {
    if (unrecorded_ || current_.count == MaxCalls) {
        if (pending_) CatchUp(current_.count);
        unrecorded_ = true;
        Draw(call);
        return;
    }
    if (current_.count == 0) {
        current_.inputs = Capture();
        pending_ = last_.complete && current_.inputs == last_.inputs;
    }
    const size_t index = current_.count++;
    current_.calls[index] = call;
    if (pending_) {
        const bool unchanged = Capture() == current_.inputs;
        // The frame is drawn from one state; see the class comment.
        assert(unchanged);
        if (unchanged && index < last_.count && last_.calls[index] == call) return;
        CatchUp(index);
    }
    Draw(call);
}

void FrameMemo::PassThrough() {
    if (pending_) CatchUp(current_.count);
    unrecorded_ = true;
}

void FrameMemo::ClearScreen() {
    Record(Call{Routine::ClearScreen});
}

void FrameMemo::DrawWell() {
    Record(Call{Routine::DrawWell});
}

void FrameMemo::DrawSidePanel() {
    Record(Call{Routine::DrawSidePanel});
}

void FrameMemo::DrawFallingPiece() {
    Record(Call{Routine::DrawFallingPiece});
}

void FrameMemo::DrawMessage(std::string_view text, Rgb colour, uint8_t size) {
    if (text.size() > TextCapacity) {
        // Too long to keep: drawn as it comes, and the frame is not remembered.
        PassThrough();
        painter_.DrawMessage(text, colour, size);
        return;
    }
    Call call{Routine::DrawMessage, colour, size, static_cast<uint8_t>(text.size())};
    std::memcpy(call.text.data(), text.data(), text.size());
    Record(call);
}

void FrameMemo::DrawTitleScreen() {
    PassThrough();
    painter_.DrawTitleScreen();
}

void FrameMemo::DrawHelpScreen() {
    PassThrough();
    painter_.DrawHelpScreen();
}

bool FrameMemo::DisplayReady() {
    return display_.DisplayReady();
}

void FrameMemo::PresentFrame() {
    const bool sameState = current_.count > 0 && Capture() == current_.inputs;
    if (pending_) {
        if (sameState && current_.count == last_.count) {
            // Every call and every input as in the frame on the back surface: nothing to draw,
            // and the display sends nothing for a frame nobody drew on.
            ++skipped_;
        } else {
            CatchUp(current_.count);
        }
    }
    display_.PresentFrame();
    if (!unrecorded_ && sameState) {
        current_.complete = true;
        last_ = current_;
    } else {
        last_.complete = false;
    }
    current_.count = 0;
    current_.complete = false;
    unrecorded_ = false;
    pending_ = false;
}

}  // namespace velmora
