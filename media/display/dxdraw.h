#pragma once

#include <cstdint>
#include <memory>

#include "engine/rgb.h"
#include "game/ports.h"
#include "game/screen_geometry.h"
#include "media/assets/asset_catalogue.h"
#include "media/display/canvas.h"
#include "media/display/display_errors.h"
#include "media/display/frame_rect.h"
#include "media/display/pixel_format.h"
#include "media/display/pixel_surface.h"

namespace velmora {

// A window the display presents into; only media/display/sdl_window_target.h makes one.
struct NativeWindow;
class FrameOutput;

// The display: an 800 x 600 back surface, the images of the bound image lists converted to
// its format, and the presenting of finished frames into a window, onto the whole screen, or
// to another output (a headless screen for the tests and the replay tool).
//
// What changes is known one way only: whoever changes a part of the frame marks it
// (MakeDirty), drawing reaches only the marked parts, and presenting sends only them. The
// back surface keeps everything else as it was sent, so a frame in which nothing was marked
// costs nothing to draw and sends nothing.
//
// Without an attached window or output the display runs headless and sends frames nowhere;
// full screen then still selects the 16-bit surface format.
class TDXDraw final : public DisplayPort {
  public:
    static constexpr int SurfaceWidth = velmora::SurfaceWidth;
    static constexpr int SurfaceHeight = velmora::SurfaceHeight;

    TDXDraw();
    ~TDXDraw() override;
    TDXDraw(const TDXDraw&) = delete;
    TDXDraw& operator=(const TDXDraw&) = delete;

    // --- Settings of the control ---
    // Full screen (a 16-bit back surface filling the screen) or a window. While the display
    // is released the mode follows at once; while it is open it waits for ReleaseDisplay.
    void SetFullScreen(bool fullScreen);
    bool FullScreenAsked() const;
    // The mode in effect.
    bool FullScreen() const;
    // The control's place in the window's client area: (0, 29) below the toolbar in a
    // window, (0, 0) in full screen; 800 x 600.
    void SetBounds(int left, int top, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // Lists whose items become image surfaces at every InitDisplay; they must outlive the
    // display. Bind before InitDisplay.
    void BindImageList(const TDXImageList& list);
    // The window to present into, or nullptr for headless running. Attach while released.
    void AttachWindow(NativeWindow* window);
    // Another output to present into instead of a window; it must outlive the display.
    // Attach while released.
    void AttachOutput(FrameOutput& output);
    // The window's whole-number zoom (1 to 3): each surface pixel shown as a zoom x zoom
    // square, mouse positions divided back. Takes effect at the next present.
    void SetWindowZoom(int zoom);
    int WindowZoom() const;
    // Whether full screen may switch the screen to an 800 x 600 mode where it offers one (the
    // default); when not, it runs at the desktop's mode with the frame scaled. Takes effect
    // at the next InitDisplay.
    void SetModeSwitchAllowed(bool allowed);
    // In a window the desktop gave a size of its own: the client area part (client pixels)
    // the frame is fitted into, on black, pointer positions mapped back; empty for none.
    // Takes effect at the next present.
    void SetWindowArea(int left, int top, int width, int height);

    // --- Operations of the game ---
    // Opens the display afresh (releasing it first when open); throws a DisplayError. The
    // new back surface is black and wholly marked: the next frame is drawn whole.
    void InitDisplay();
    void ReleaseDisplay();
    bool DisplayReady() override;

    // --- What changed ---
    // A part of the frame changes: it is drawn again, and sent at the next present. Between
    // presents, drawing on the back surface reaches only the parts marked so far.
    void MakeDirty(const FrameRect& area);
    // Sends the marked parts of the back surface, and clears the marks.
    void PresentFrame() override;
    // The host asks for a repaint: the whole last presented frame is sent again, since the
    // window's contents may have been spoiled.
    void Repaint();

    // --- Drawing, within the marked parts ---
    // Every pixel becomes the raw value.
    void FillSurface(uint32_t pixel);
    TCanvas& SurfaceCanvas();
    void ReleaseCanvas(TCanvas& canvas);
    // 1:1 copy with the top-left pixel at (x, y), cut at the surface edges; a Transparent
    // item leaves out pixels equal to its key.
    void DrawImage(const ImageItem& item, int x, int y, int pattern);
    // The pattern stretched to w x h, its point (cx * w, cy * h) placed on (x, y) and turned
    // clockwise about it by angle 256ths of a turn.
    void DrawImageRotated(const ImageItem& item, int x, int y, int w, int h, int pattern, double cx,
                          double cy, int angle);
    // A box holding every pixel DrawImageRotated with the same arguments would change; empty
    // when it would change none. Converts the item as drawing it would, when it is not yet.
    FrameRect ImageRotatedBox(const ImageItem& item, int x, int y, int w, int h, int pattern,
                              double cx, double cy, int angle);

    // --- State ---
    bool IsOpen() const;
    bool IsInitialized() const;
    bool IsUpdating() const;
    SurfaceFormat Format() const;
    // Window coordinates (client area) to surface pixels; false when outside the surface.
    bool ClientToSurface(int clientX, int clientY, int& x, int& y) const;
    // The back surface as drawn so far: between presents the frame sent, with the marked
    // parts drawn again. For reading only.
    const PixelSurface& BackSurface() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora
