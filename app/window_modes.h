#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "app/platform/desktop.h"
#include "app/window_policy/placement_watch.h"
#include "app/window_policy/zoom_choice.h"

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
// the desktop, which every change of mode gives back exactly. The desktop's own ways are
// asked of a Desktop; the choices follow the plain rules of zoom_choice, full_screen_choice,
// visible_place and placement_watch.
//
// The place is the client area's position as the desktop reports it, not frame arithmetic:
// window managers differ in when (or whether) they publish their frame sizes, so a restore
// is checked against what is then reported and corrected until it matches.
class WindowModes {
  public:
    static constexpr int MaxZoom = velmora::MaxZoom;

    WindowModes(SDL_Window* window, std::unique_ptr<Desktop> desktop, TDXDraw& display,
                ToolBar& toolBar, WindowChrome& chrome);

    // --- Place ---
    // Whether the desktop can really report and set a window's position (X11 and Windows can;
    // Wayland, and SDL's offscreen and dummy drivers cannot). Elsewhere the stored position is
    // neither applied nor written.
    bool PlacesWindows() const;
    // The outer frame's top-left corner now.
    void OuterFramePosition(int& left, int& top) const;
    // The outer frame's top-left corner where the window last stood windowed (in full
    // screen: where it stood before; known without the display then); false where the
    // desktop tells no places.
    bool WindowedPlace(int& left, int& top) const;
    // Moves the outer frame's top-left corner to (left, top): as it is when enough of the
    // window shows there, moved onto the monitor when too little does, not at all when it
    // is on no monitor.
    void PlaceWindow(int left, int top);
    // Called after each batch of events: corrects a restored place that the window manager
    // moved. Returns the longest wait before it wants to look again, or -1.
    int SettlePlacement();
    // The window is closing: no more requests about it.
    void Closing();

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
    // The pointer moved over the window.
    void PointerMoved();
    // The window was shown.
    void Shown();
    // The client area's size changed to w x h. A size the game did not ask for (the window
    // manager's full screen, maximise or tiling) gets a toolbar laid out for its width and
    // the frame fitted whole below it, on black.
    void ClientResized(int w, int h);

    // --- Zoom ---
    int Zoom() const { return zoom_; }
    // The largest zoom whose window fits the usable area of the window's display.
    int LargestFittingZoom() const;
    // The desktop's own scale (on Linux GDK_SCALE, else X11's Xft.dpi / 96 or the Wayland
    // output's scale); 1 when none says more.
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
    bool IsShown() const;
    void SizeWindow();
    // Moves the recorded place so that the window at the current zoom stays on its screen.
    void KeepOnScreen();
    ScreenArea UsableArea() const;

    SDL_Window* window_;
    std::unique_ptr<Desktop> desktop_;
    TDXDraw& display_;
    ToolBar& toolBar_;
    WindowChrome& chrome_;
    int zoom_ = 1;
    bool fullScreen_ = false;
    bool exclusive_ = false;  // full screen in a switched 800 x 600 mode

    // The recorded client position, taken on the way into a mode, and the outer frame's.
    bool recorded_ = false;
    int savedX_ = 0;
    int savedY_ = 0;
    int savedFrameX_ = 0;
    int savedFrameY_ = 0;
    // A restore under watch, and whether its target is the outer frame's place.
    PlacementWatch watch_;
    bool frameTarget_ = false;
    int watchedFrameX_ = 0;  // the outer frame's place the watch brings the window to
    int watchedFrameY_ = 0;
};

}  // namespace velmora
