/*
 * Records each playing-screen call in current_ and compares it, position by position, with last_,
 * the frame on the back surface. While pending_ holds, calls are only recorded. At the first
 * difference, CatchUp draws the skipped calls and the rest are drawn as they come. The title and
 * help screens pass through, with a partial redraw when that screen's last frame is still on the
 * surface.
 */
#include "render/frame_memo.h"

#include <cassert>

namespace velmora {

FrameMemo::FrameMemo(GameRenderer& painter, TDXDraw& display)
    : painter_(painter), display_(display) {}

void FrameMemo::Draw(const Call& call, const PlayfieldView& view) {
    switch (call.routine) {
        case Routine::ClearScreen:
            painter_.ClearScreen();
            break;
        case Routine::DrawWell:
            painter_.DrawWell(view);
            break;
        case Routine::DrawSidePanel:
            painter_.DrawSidePanel(view);
            break;
        case Routine::DrawFallingPiece:
            painter_.DrawFallingPiece(view);
            break;
        case Routine::DrawMessage:
            painter_.DrawMessage(call.message, call.colour, call.size);
            break;
    }
}

void FrameMemo::CatchUp(size_t upTo) {
    // From here on, every further call of this frame is drawn as it comes.
    pending_ = false;
    for (size_t i = 0; i < upTo; ++i)
        Draw(current_.calls[i], current_.view);
}

void FrameMemo::Record(const Call& call, const PlayfieldView* view) {
    screen_ = Screen::None;
    // A frame holding an unrecorded routine or more than MaxCalls calls can no longer be compared:
    // its skipped calls are drawn, and the frame is never kept as last_.
    if (unrecorded_ || current_.count == MaxCalls) {
        if (pending_) CatchUp(current_.count);
        unrecorded_ = true;
        Draw(call, view != nullptr ? *view : current_.view);
        return;
    }
    // The first call fixes the frame's surface generation; deferring is allowed only after a
    // complete last_ on that same surface.
    if (current_.count == 0) {
        current_.generation = display_.SurfaceGeneration();
        current_.hasView = false;
        pending_ = last_.complete && current_.generation == last_.generation;
    }
    if (view != nullptr) {
        if (!current_.hasView) {
            current_.view = *view;
            current_.hasView = true;
            // Once the frame's view differs from last_'s, the rest will be drawn, so the calls
            // deferred so far must be drawn first.
            if (pending_ && !(last_.hasView && current_.view == last_.view)) {
                CatchUp(current_.count);
            }
        } else if (!(*view == current_.view)) {
            // The tick draws a frame from one view; a frame that is not is never taken as
            // the same as another.
            assert(false);
            if (pending_) CatchUp(current_.count);
            mixed_ = true;
            unrecorded_ = true;
            Draw(call, *view);
            return;
        }
    }
    const size_t index = current_.count++;
    current_.calls[index] = call;
    if (pending_) {
        // Suppose last_ had three calls. A DrawMessage at index 3 then makes CatchUp draw indexes
        // 0 to 2 before the message.
        if (index < last_.count && last_.calls[index] == call) return;
        CatchUp(index);
    }
    Draw(call, current_.view);
}

void FrameMemo::PassThrough() {
    if (pending_) CatchUp(current_.count);
    unrecorded_ = true;
}

void FrameMemo::ClearScreen() {
    Record(Call{Routine::ClearScreen}, nullptr);
}

void FrameMemo::DrawWell(const PlayfieldView& view) {
    Record(Call{Routine::DrawWell}, &view);
}

void FrameMemo::DrawSidePanel(const PlayfieldView& view) {
    Record(Call{Routine::DrawSidePanel}, &view);
}

void FrameMemo::DrawFallingPiece(const PlayfieldView& view) {
    Record(Call{Routine::DrawFallingPiece}, &view);
}

void FrameMemo::DrawMessage(GameMessage message, Rgb colour, uint8_t size) {
    Record(Call{Routine::DrawMessage, message, colour, size}, nullptr);
}

void FrameMemo::DrawScreen(Screen screen, const ScreenView& view) {
    PassThrough();
    const uint32_t generation = display_.SurfaceGeneration();
    // A partial redraw is asked for only when the same screen was drawn last on this surface; the
    // full drawing below then only needs to change the damaged areas.
    if (screen == screen_ && generation == screenGeneration_) {
        damage_.Find(screenView_, view, screen == Screen::Help, painter_);
        if (display_.BeginFrameInParts(std::span(damage_.begin(), damage_.end()))) ++inParts_;
    }
    if (screen == Screen::Help) {
        painter_.DrawHelpScreen(view);
    } else {
        painter_.DrawTitleScreen(view);
    }
    screen_ = screen;
    screenView_ = view;
    screenGeneration_ = generation;
}

void FrameMemo::DrawTitleScreen(const ScreenView& view) {
    DrawScreen(Screen::Title, view);
}

void FrameMemo::DrawHelpScreen(const ScreenView& view) {
    DrawScreen(Screen::Help, view);
}

TextExtent FrameMemo::MeasureLink(std::string_view text, bool underlined) {
    return painter_.MeasureLink(text, underlined);
}

bool FrameMemo::DisplayReady() {
    return display_.DisplayReady();
}

void FrameMemo::PresentFrame() {
    const bool sameSurface =
        current_.count > 0 && display_.SurfaceGeneration() == current_.generation;
    if (pending_) {
        // With pending_ still set, every call so far matched last_, and equal counts make the
        // whole frame identical.
        if (sameSurface && current_.count == last_.count && current_.hasView == last_.hasView) {
            // Every call and the view as in the frame on the back surface: nothing to draw,
            // and the display sends nothing for a frame nobody drew on.
            ++skipped_;
        } else {
            CatchUp(current_.count);
        }
    }
    display_.PresentFrame();
    // Only a frame that is fully recorded, uses one view and stays on the same surface becomes
    // last_. Otherwise the next frame is drawn in full.
    if (!unrecorded_ && !mixed_ && sameSurface) {
        current_.complete = true;
        last_ = current_;
    } else {
        last_.complete = false;
    }
    current_.count = 0;
    current_.hasView = false;
    current_.complete = false;
    unrecorded_ = false;
    mixed_ = false;
    pending_ = false;
}

}  // namespace velmora
