#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace velmora {

class TDXDraw;
class ToolBar;

// What the main window does around a change of mode: its toolbar, its hint and its pointer.
class WindowChrome {
  public:
    virtual ~WindowChrome() = default;
    virtual void PaintToolBar() = 0;
    virtual void UpdateHint() = 0;
    virtual void ShowArrowPointer() = 0;
};

// The main window's modes: windowed or full screen, its whole-number zoom, and its place on
// the desktop, which every change of mode gives back exactly.
//
// The place is the client area's position as SDL reports it, not frame arithmetic: window
// managers differ in when (or whether) they publish their frame sizes, so a restore is
// checked against what SDL then reports and corrected until it matches.
class WindowModes {
  public:
    static constexpr int MaxZoom = 3;

    WindowModes(SDL_Window* window, TDXDraw& display, ToolBar& toolBar, WindowChrome& chrome);

    // --- Place ---
    // Whether the video driver can really report and set a window's position (X11 and
    // Windows can; Wayland, and SDL's offscreen and dummy drivers cannot). Elsewhere the
    // stored position is neither applied nor written.
    bool PlacesWindows() const;
    // The outer frame's top-left corner (the stored WinLeft, WinTop).
    void OuterFramePosition(int& left, int& top) const;
    // Moves the outer frame's top-left corner to (left, top), unless that is on no display.
    void PlaceWindow(int left, int top);
    // Called after each batch of events: corrects a restored place that the window manager
    // moved. Returns the longest wait before it wants to look again, or -1.
    int SettlePlacement();

    // --- Full screen ---
    // The window side of the switch, in the order the commands demand; throws the display's
    // error when the display cannot be opened in the new mode. A switch to full screen that
    // cannot succeed is refused before the window loses its frame, and one that fails on
    // the way leaves the window as it was, so no torn window shows under the error box.
    void EnterFullScreen();
    void LeaveFullScreen();
    // The application went to the back, or came to the front, in full screen. A switched
    // mode is given back meanwhile (the display released, opened again on return); at the
    // desktop's own mode there is nothing to give back, and the window stays as it is.
    void Deactivate();
    void Activate();

    // --- Zoom ---
    int Zoom() const { return zoom_; }
    // The largest zoom whose window fits the usable area of the window's display.
    int LargestFittingZoom() const;
    // The desktop's own scale: GDK_SCALE, else the X resource Xft.dpi / 96, else the Wayland
    // output's scale; 1 when none says more.
    int DesktopScale() const;
    // The zoom at start: the stored one, else the desktop's scale, never more than fits.
    void ChooseZoom(std::optional<int32_t> stored);
    // Ctrl+Plus, Ctrl+Minus: one step, within what fits. Windowed only.
    void StepZoom(int step);
    // Applies the zoom to the window, display and toolbar (windowed only), keeping the place.
    void ApplyZoom(int zoom);

  private:
    void RecordPlacement();
    void RestorePlacement();
    // Starts watching the window until it stands at the target (the client area's place, or
    // the outer frame's when frameTarget).
    void WatchPlacement(int x, int y, bool frameTarget);
    // Where the watched place is now: the client area's, or the outer frame's.
    void WatchedPosition(int& x, int& y) const;
    // Whether the window manager tells the size of its frame (_NET_FRAME_EXTENTS).
    bool FrameExtentsKnown() const;
    void SizeWindow();
    // Moves the recorded place so that the window at the current zoom stays on its screen.
    void KeepOnScreen();

    SDL_Window* window_;
    TDXDraw& display_;
    ToolBar& toolBar_;
    WindowChrome& chrome_;
    int zoom_ = 1;
    bool fullScreen_ = false;
    bool exclusive_ = false;  // full screen in a switched 800 x 600 mode

    // The recorded client position, taken on the way into a mode.
    bool recorded_ = false;
    int savedX_ = 0;
    int savedY_ = 0;
    // A restore under watch: where the client must end up, where it was last asked to go,
    // and until when (SDL ticks) the window manager's moves are corrected.
    bool settling_ = false;
    int targetX_ = 0;
    int targetY_ = 0;
    int askedX_ = 0;
    int askedY_ = 0;
    bool frameTarget_ = false;
    int corrections_ = 0;
    // A window manager that ignores requests to move a mapped window (Weston's) still places
    // a window anew when it is mapped: then a correction maps the window again, and what
    // that placing adds is learned once and kept.
    bool movesIgnored_ = false;
    bool remapped_ = false;
    int remapBiasX_ = 0;
    int remapBiasY_ = 0;
    int beforeX_ = 0;  // the place before the last correction
    int beforeY_ = 0;
    int seenX_ = 0;  // the last place seen, and since when (SDL ticks)
    int seenY_ = 0;
    uint32_t seenSince_ = 0;
    uint32_t settleUntil_ = 0;
    uint32_t hiddenLimit_ = 0;  // until when a hidden window is waited for
};

}  // namespace velmora
