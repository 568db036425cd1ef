#pragma once

#include <cstdint>
#include <span>

#include "media/display/frame_rect.h"

namespace velmora {

// Where the display sends its finished frames: the program's window (WindowPresenter), or a
// screen nobody sees that keeps what it is sent, for the tests and the replay tool
// (HeadlessScreen). Frames are 800 x 600 XRGB pixels, top row first; (left, top) is where
// the frame's top-left pixel stands in the window's client area.
class FrameOutput {
  public:
    virtual ~FrameOutput() = default;

    // Takes the output into use for a display opening in a window or full screen; throws a
    // DisplayError when it cannot.
    virtual void Open(bool fullScreen) = 0;
    // Gives it back (the screen mode, where full screen changed it).
    virtual void Close() = 0;
    // Shows the given areas of the frame; the rest keeps what it showed. False when the
    // output is lost.
    virtual bool Show(const uint32_t* frame, std::span<const FrameRect> areas, int left,
                      int top) = 0;
    // Shows the whole frame, with whatever lies around it; false when the output is lost.
    virtual bool ShowWhole(const uint32_t* frame, int left, int top) = 0;
    // Whether the output was lost since it last showed a frame, as when another program takes
    // the screen; the display then makes its surfaces afresh and sends the whole frame.
    virtual bool Lost() const { return false; }
    // Takes a lost output back; false while it cannot be had.
    virtual bool Restore() { return true; }
};

}  // namespace velmora
