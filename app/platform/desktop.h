#pragma once

#include <SDL.h>

#include <vector>

#include "app/window_policy/window_geometry.h"

namespace velmora {

// What one kind of desktop (an X11 server and its window manager, a Wayland compositor, the
// Windows shell, or a desktop-less driver) does for the main window that the others do
// differently. The window modes ask only this; the rules about zoom, full screen and places
// live apart, in plain code.
//
// Contract, for every implementation:
// - It serves one SDL window, given at creation, for as long as that window lives; after
//   WindowClosing it sends nothing more about the window to the desktop.
// - Nothing here throws. A question the desktop cannot answer gets the stated fallback;
//   a request it cannot carry out is dropped (or answered false where a result is asked).
// - Positions and sizes are in the desktop's pixels, as SDL's window functions take them.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // Whether a window's position can be set and then read back as it really stands. Where
    // it cannot (Wayland, desktop-less drivers), no place is applied or stored.
    virtual bool PlacesWindows() const = 0;
    // The client area's top-left corner as the desktop has it now.
    virtual void ClientPosition(int& x, int& y) const = 0;
    // The window manager's frame around the client area; all zeros where there is none or
    // its size is not told (yet).
    virtual FrameBorders Borders() const = 0;
    // The usable area of each monitor (its whole area where none is told).
    virtual std::vector<ScreenArea> Monitors() const = 0;
    // The scale the desktop's own settings name (2 on a doubled desktop), 0 where they name
    // none.
    virtual int Scale() const = 0;
    // Whether a full-screen window in one of the monitor's listed modes really has the
    // monitor switch to it. A Wayland compositor lists modes it never sets: SDL fakes one by
    // stretching the window over the whole output, whatever the output's shape.
    virtual bool SwitchesModes() const = 0;

    // Called once the window went full screen, and again when it comes back from the back:
    // makes sure it covers its monitor where nothing else would.
    virtual void CoverMonitor() = 0;
    // Maps the window again, its window manager told first that the frame stands (dx, dy)
    // from where it is; for a window manager that takes no move of a mapped window but
    // places one anew on mapping. False where the desktop cannot.
    virtual bool MapAgainShifted(int dx, int dy) = 0;

    // The pointer over the window: hidden in full screen, shown again on the way back (at
    // once, or where the desktop needs it, at the pointer's next move over the window).
    virtual void HidePointer() = 0;
    virtual void ShowPointer() = 0;
    // The pointer moved over the window.
    virtual void PointerMoved() = 0;
    // Tells the window manager the client area's size is fixed at w x h (a tiling one then
    // floats it).
    virtual void FixClientSize(int w, int h) = 0;

    // The window was shown (its desktop side may be made only now).
    virtual void WindowShown() = 0;
    // The window is about to go: no request about it follows.
    virtual void WindowClosing() = 0;
};

}  // namespace velmora
