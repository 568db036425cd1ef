#pragma once

#include <cstdint>
#include <span>

#include "media/display/frame_output.h"
#include "media/display/frame_rect.h"
#include "media/display/frame_scaler.h"

namespace velmora {

struct NativeWindow;

// Whether the window's display can take a full-screen window at all: with an 800 x 600
// mode (switched to), or at its current mode (the frame scaled). Asked before the window
// gives up its frame, so that a switch bound to fail leaves the window as it was.
bool FullScreenAvailable(NativeWindow* window);
// Whether full screen switches the screen to an 800 x 600 mode (else it runs at the
// desktop's own mode with the frame scaled).
bool HasExactMode(NativeWindow* window);
// The error of a full-screen switch that cannot be made.
[[noreturn]] void ThrowModeFails();

// Shows finished frames in an SDL window's own framebuffer. In a window each frame pixel
// becomes a zoom x zoom square at the control's place. In full screen the frame fills the
// screen: 1:1 in an 800 x 600 mode; elsewhere at the desktop's own mode, scaled to the
// largest size of its shape that fits and centred on black, by plain copies for a whole
// factor and by a bilinear filter otherwise.
class WindowPresenter final : public FrameOutput {
  public:
    void Attach(NativeWindow* window) { window_ = window; }
    bool Attached() const { return window_ != nullptr; }
    // The window's whole-number zoom, 1 to 3; takes effect at the next present.
    void SetZoom(int zoom) { zoom_ = zoom < 1 ? 1 : zoom; }
    int Zoom() const { return zoom_; }
    // In a window: the client area part (in client pixels) that the frame is fitted into,
    // scaled to the largest size of its shape on black, as in a scaled full screen; for a
    // window the desktop gave a size of its own. An empty area places the frame by the zoom.
    void SetWindowArea(int left, int top, int width, int height) {
        area_ = FramePlacement{width, height, 0, 0, left, top, width, height};
    }
    // Whether client positions map to the frame through ToFrame (the frame scaled to fit).
    bool Fitted() const { return open_ && (fullScreen_ || area_.width > 0); }
    // Whether Open may switch to an 800 x 600 mode (else full screen is always scaled).
    void SetModeSwitchAllowed(bool allowed) { modeSwitchAllowed_ = allowed; }

    // Takes the window into use. In full screen: the 800 x 600 display mode where the screen
    // offers one, else a full-screen window at the current mode. Throws EDirectDrawError or
    // EDXDrawError.
    void Open(bool fullScreen) override;
    // Gives the screen mode back.
    void Close() override;
    // Copies the frame's areas to the window's surface and sends them; a new place of the
    // frame (the window or screen changed size) sends the whole frame instead. In a window
    // (left, top) is the frame's place in the client area at 1x; full screen ignores it.
    // False when the window's surface cannot be had.
    bool Show(const uint32_t* frame, std::span<const FrameRect> areas, int left, int top) override;
    // The whole frame, and black around it within the screen or the window's area.
    bool ShowWhole(const uint32_t* frame, int left, int top) override;
    // Client coordinates to frame pixels in full screen (outside the frame: out of range).
    void ToFrame(int clientX, int clientY, int& x, int& y) const;
    bool FullScreen() const { return fullScreen_; }
    // Whether full screen runs at the desktop's mode with the frame scaled.
    bool ScaledFullScreen() const { return fullScreen_ && !exclusive_; }

  private:
    // Places the frame for a surface of the given size; true when the place changed.
    bool Place(int surfaceW, int surfaceH, int left, int top);

    NativeWindow* window_ = nullptr;
    bool open_ = false;
    bool fullScreen_ = false;
    bool exclusive_ = false;
    int zoom_ = 1;
    bool modeSwitchAllowed_ = true;
    FramePlacement area_;  // the window area the frame is fitted into; empty when none
    FrameScaler scaler_;
};

}  // namespace velmora
