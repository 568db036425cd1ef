#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "media/display/frame_rect.h"

namespace velmora {

struct NativeWindow;

// Shows finished frames in an SDL window: copied into the window's own framebuffer at the
// control's place, or, in full screen, centred and enlarged by the largest whole factor
// that fits the screen.
class WindowPresenter {
  public:
    void Attach(NativeWindow* window) { window_ = window; }
    bool Attached() const { return window_ != nullptr; }

    // Takes the window into use: in full screen switches it to an 800 x 600 display mode.
    // Throws EDirectDrawError or EDXDrawError.
    void Open(bool fullScreen);
    // Gives the screen mode back.
    void Close();
    // Copies an XRGB frame of width x height with its top-left pixel at (left, top) of the
    // client area (ignored in full screen). False when the window's surface cannot be had.
    bool Present(const uint32_t* frame, int width, int height, int left, int top);
    // Sends only the given rectangles of the frame (frame coordinates); the rest of the
    // window keeps what it shows. An empty list sends nothing.
    bool PresentRects(const uint32_t* frame, int width, int height, int left, int top,
                      std::span<const FrameRect> changed);
    // Client coordinates to frame pixels in full screen.
    void ToFrame(int clientX, int clientY, int& x, int& y) const;
    bool FullScreen() const { return fullScreen_; }

  private:
    NativeWindow* window_ = nullptr;
    bool open_ = false;
    bool fullScreen_ = false;
    int scale_ = 1;
    int offsetX_ = 0;
    int offsetY_ = 0;
    std::vector<uint32_t> scaledRow_;
};

}  // namespace velmora
