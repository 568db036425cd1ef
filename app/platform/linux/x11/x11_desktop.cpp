#include "app/platform/linux/x11/x11_desktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include "app/platform/linux/gdk_scale.h"
#include "app/window_policy/zoom_choice.h"

namespace velmora {
namespace {

// Our own requests about a window that may be gone meanwhile (the window manager or the
// player closed it): an error about one is dropped instead of ending the program, as Xlib's
// handler would.
bool trappedError = false;

int TrapError(Display*, XErrorEvent*) {
    trappedError = true;
    return 0;
}

class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display) : display_(display) {
        XSync(display_, False);
        trappedError = false;
        previous_ = XSetErrorHandler(TrapError);
    }
    ~ErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

  private:
    Display* display_;
    XErrorHandler previous_;
};

}  // namespace

X11Desktop::X11Desktop(SDL_Window* window) : SdlDesktop(window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        windowId_ = info.info.x11.window;
    }
}

void X11Desktop::ClientPosition(int& x, int& y) const {
    // SDL's own figure follows the server's notices, and a window manager that only redraws
    // its frame around a window sends none, so SDL can hold a place the window has left.
    SdlDesktop::ClientPosition(x, y);
    if (display_ == nullptr || closing_) return;
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    if (XTranslateCoordinates(display_, windowId_, DefaultRootWindow(display_), 0, 0, &rootX,
                              &rootY, &child)) {
        x = rootX;
        y = rootY;
    }
}

int X11Desktop::Scale() const {
    if (const int scale = GdkScale(); scale >= 1) return scale;
    if (display_ == nullptr) return 0;
    const char* resources = XResourceManagerString(display_);
    return resources == nullptr ? 0 : ScaleFromXResources(resources);
}

bool X11Desktop::WindowManagerRuns() const {
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False,
                                       XA_WINDOW, &type, &format, &count, &after, &data);
    if (data != nullptr) XFree(data);
    return got == Success && type == XA_WINDOW && count == 1;
}

void X11Desktop::CoverMonitor() {
    // With no window manager nobody acts on SDL's request for a full-screen window: it keeps
    // its size and place. Then the window covers the monitor itself.
    if (display_ == nullptr || closing_ || WindowManagerRuns()) return;
    SDL_Rect bounds;
    const int monitor = SDL_GetWindowDisplayIndex(SdlDesktop::window_);
    if (SDL_GetDisplayBounds(monitor < 0 ? 0 : monitor, &bounds) != 0) return;
    XMoveResizeWindow(display_, windowId_, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    XRaiseWindow(display_, windowId_);
    XFlush(display_);
}

bool X11Desktop::MapAgainShifted(int dx, int dy) {
    // Weston's window manager takes no request to move a mapped window and moves it by its
    // frame's shadow on each return from full screen, but places a window that is mapped
    // from where it last saw the frame. Needs a reparenting window manager.
    if (display_ == nullptr || closing_) return false;
    ErrorTrap trap(display_);
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, windowId_, &root, &parent, &children, &count)) return false;
    if (children != nullptr) XFree(children);
    XWindowAttributes frame;
    if (parent == None || parent == root || !XGetWindowAttributes(display_, parent, &frame) ||
        frame.map_state != IsViewable) {
        return false;
    }
    XUnmapWindow(display_, windowId_);
    // The frame's place as the window manager learns it: a notice as the server would send.
    XEvent notice{};
    notice.xconfigure.type = ConfigureNotify;
    notice.xconfigure.display = display_;
    notice.xconfigure.event = root;
    notice.xconfigure.window = parent;
    notice.xconfigure.x = frame.x + dx;
    notice.xconfigure.y = frame.y + dy;
    notice.xconfigure.width = frame.width;
    notice.xconfigure.height = frame.height;
    notice.xconfigure.border_width = frame.border_width;
    notice.xconfigure.above = None;
    notice.xconfigure.override_redirect = False;
    XSendEvent(display_, root, False, SubstructureNotifyMask, &notice);
    XMapWindow(display_, windowId_);
    XFlush(display_);
    return !trappedError;
}

}  // namespace velmora
