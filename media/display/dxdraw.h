#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/rgb.h"
#include "game/ports.h"
#include "game/screen_geometry.h"
#include "media/assets/asset_catalogue.h"
#include "media/display/canvas.h"
#include "media/display/display_errors.h"
#include "media/display/frame_rect.h"
#include "media/display/pixel_format.h"

namespace velmora {

// A window the display presents into; only media/display/sdl_window_target.h makes one.
struct NativeWindow;

// The display: an 800 x 600 back surface on which every frame is drawn from nothing, the
// images of the bound image lists converted to its format, and the presenting of finished
// frames into a window, onto the whole screen, or nowhere (headless: tests and the replay).
//
// Without an attached window the display runs headless; full screen then still selects the
// 16-bit surface format, so full-screen colours can be checked without a screen.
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
    // Opens the display afresh (releasing it first when open); throws a DisplayError.
    void InitDisplay();
    void ReleaseDisplay();
    bool DisplayReady() override;
    void PresentFrame() override;
    // Every pixel of the back surface becomes the raw value.
    void FillSurface(uint32_t pixel);
    TCanvas& SurfaceCanvas();
    // The same canvas for measuring text only: no pixel changes, so the frame on the screen
    // need not be kept aside as it is before drawing.
    TCanvas& MeasuringCanvas();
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

    // --- Drawing a frame in parts ---
    // Starts a frame that differs from the one on the screen only inside `areas`: until
    // PresentFrame, drawing changes only the pixels of the cells of 16 x 8 those touch, the
    // rest of the back surface keeps the shown frame, and presenting sends only them. The
    // frame is drawn as usual, whole, once. False, with nothing changed, when the back surface
    // does not hold the shown frame (a new or restored surface, a frame drawn but not
    // presented, the 16-bit format): then draw the frame without it.
    bool BeginFrameInParts(std::span<const FrameRect> areas);

    // The host asks for a repaint: the whole last presented frame is shown again, since the
    // window's contents may have been spoiled.
    void Repaint();

    // --- State ---
    bool IsOpen() const;
    bool IsInitialized() const;
    bool IsUpdating() const;
    SurfaceFormat Format() const;
    // Window coordinates (client area) to surface pixels; false when outside the surface.
    bool ClientToSurface(int clientX, int clientY, int& x, int& y) const;
    // Counts the back surfaces made or restored, each cleared to black: a painter that leaves
    // out unchanged frames must draw again once this moves.
    uint32_t SurfaceGeneration() const;

    // --- What presenting sent ---
    // PresentFrame sends only the rectangles in which the frame differs from the one shown,
    // and nothing for a frame nobody drew on since; InitDisplay, a restore and Repaint send
    // the whole frame. These are counted also without a window, as they would be sent.
    // The rectangles of the last send (empty when the last PresentFrame sent nothing).
    std::span<const FrameRect> LastSentRects() const;
    // Pixels sent since the display was made.
    uint64_t SentPixels() const;

    // --- Read-back for tests and the replay tool ---
    // Raw value of a back-surface pixel (0 when there is no surface or outside it).
    uint32_t Pixel(int x, int y) const;
    // The colour a back-surface pixel shows.
    Rgb PixelRgb(int x, int y) const;
    // The raw value a canvas colour gets in the current surface format.
    uint32_t ColorToPixel(TColor color) const;
    // The last presented frame (black before the first), 800 x 600.
    Rgb FramePixel(int x, int y) const;
    // The last presented frame as RGB bytes, top row first.
    std::vector<uint8_t> LastFrameRgb() const;
    // Writes the last presented frame as a binary PPM (P6, maxval 255); throws
    // std::runtime_error when the file cannot be written.
    void WritePpm(const std::string& path) const;

  private:
    friend class DisplayFaults;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora
