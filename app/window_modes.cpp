#include "app/window_modes.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/toolbar.h"
#include "game/screen_geometry.h"
#include "media/display/dxdraw.h"
#include "media/display/window_presenter.h"

namespace velmora {
namespace {

// How long after a restore the window manager's late moves are corrected, how often it is
// looked at meanwhile, and how many corrections it gets.
constexpr uint32_t SettleMilliseconds = 2500;
// How long a place must hold to count (after a new mapping that has not moved the window yet,
// the longer time).
constexpr uint32_t SteadyMilliseconds = 100;
constexpr uint32_t RemapMilliseconds = 500;
// How long the watch waits for a hidden window to be shown.
constexpr uint32_t HiddenMilliseconds = 10000;
constexpr int SettleLookMilliseconds = 50;
constexpr int MostCorrections = 8;
// The room left for a window manager's frame before its size is known.
constexpr int UnknownFrameTop = 32;
constexpr int UnknownFrameSide = 4;

bool DriverIs(const char* name) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcasecmp(driver, name) == 0;
}

// Whether a window of the given client size at (left, top) would show on some display.
bool OnSomeDisplay(int left, int top, int width, int height) {
    const SDL_Rect window{left, top, width, height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        SDL_Rect overlap;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 &&
            SDL_IntersectRect(&window, &bounds, &overlap)) {
            return true;
        }
    }
    return false;
}

// A whole number of at least 1 at the start of the text, else 0.
int WholeNumber(std::string_view text) {
    int value = 0;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000) {
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    return i == start ? 0 : value;
}

// Xft.dpi from the X server's resource database (what desktops set for their scale).
int XftDpiScale(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    const char* resources = XResourceManagerString(info.info.x11.display);
    if (resources == nullptr) return 0;
    std::string_view rest(resources);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        constexpr std::string_view Name = "Xft.dpi:";
        if (line.substr(0, Name.size()) != Name) continue;
        const int dpi = WholeNumber(line.substr(Name.size()));
        return dpi / 96;
    }
#else
    (void)window;
#endif
    return 0;
}

// The client area's place as the X server has it now. SDL's own figure follows the
// server's notices, and a window manager that only redraws its frame around a window sends
// none, so SDL can hold a place the window has left.
void ClientPosition(SDL_Window* window, int& x, int& y) {
    SDL_GetWindowPosition(window, &x, &y);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    if (XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0,
                              &rootX, &rootY, &child)) {
        x = rootX;
        y = rootY;
    }
#endif
}

// With no window manager on an X server nobody acts on SDL's request for a full-screen
// window: it keeps its size and place. Then the window covers the display itself.
void CoverDisplayWithoutWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                           XA_WINDOW, &type, &format, &count, &after, &data);
        if (data != nullptr) XFree(data);
        if (got == Success && type == XA_WINDOW && count == 1) return;  // a manager runs
    }
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) != 0) return;
    XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y,
                      static_cast<unsigned>(bounds.w), static_cast<unsigned>(bounds.h));
    XRaiseWindow(display, info.info.x11.window);
    XFlush(display);
#else
    (void)window;
#endif
}

// Maps the window again, its window manager told first that the frame stands (dx, dy) from
// where it is. Weston's takes no request to move a mapped window and moves it by its frame's
// shadow on each return from full screen, but places a window that is mapped from where it
// last saw the frame. Needs a reparenting window manager; false without one.
bool MapAgainShifted(SDL_Window* window, int dx, int dy) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    const Window client = info.info.x11.window;
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, client, &root, &parent, &children, &count)) return false;
    if (children != nullptr) XFree(children);
    XWindowAttributes frame;
    if (parent == None || parent == root || !XGetWindowAttributes(display, parent, &frame)) {
        return false;
    }
    XUnmapWindow(display, client);
    // The frame's place as the window manager learns it: a notice as the server would send.
    XEvent notice{};
    notice.xconfigure.type = ConfigureNotify;
    notice.xconfigure.display = display;
    notice.xconfigure.event = root;
    notice.xconfigure.window = parent;
    notice.xconfigure.x = frame.x + dx;
    notice.xconfigure.y = frame.y + dy;
    notice.xconfigure.width = frame.width;
    notice.xconfigure.height = frame.height;
    notice.xconfigure.border_width = frame.border_width;
    notice.xconfigure.above = None;
    notice.xconfigure.override_redirect = False;
    XSendEvent(display, root, False, SubstructureNotifyMask, &notice);
    XMapWindow(display, client);
    XFlush(display);
    return true;
#else
    (void)window;
    (void)dx;
    (void)dy;
    return false;
#endif
}

}  // namespace

WindowModes::WindowModes(SDL_Window* window, TDXDraw& display, ToolBar& toolBar,
                         WindowChrome& chrome)
    : window_(window), display_(display), toolBar_(toolBar), chrome_(chrome) {}

bool WindowModes::PlacesWindows() const {
    return DriverIs("x11");
}

void WindowModes::OuterFramePosition(int& left, int& top) const {
    ClientPosition(window_, left, top);
    int borderTop = 0;
    int borderLeft = 0;
    if (SDL_GetWindowBordersSize(window_, &borderTop, &borderLeft, nullptr, nullptr) == 0) {
        left -= borderLeft;
        top -= borderTop;
    }
}

void WindowModes::PlaceWindow(int left, int top) {
    // A position on no display (a monitor since unplugged) would leave the window unseen;
    // the system's default place serves better. Any position on a display is applied as is.
    if (!OnSomeDisplay(left, top, SurfaceWidth * zoom_, ClientHeight * zoom_)) return;
    int borderTop = 0;
    int borderLeft = 0;
    SDL_GetWindowBordersSize(window_, &borderTop, &borderLeft, nullptr, nullptr);
    SDL_SetWindowPosition(window_, left + borderLeft, top + borderTop);
    // A window manager may place the window its own way once it is shown; the frame is
    // brought to the stored place then.
    if (PlacesWindows()) WatchPlacement(left, top, true);
}

void WindowModes::RecordPlacement() {
    ClientPosition(window_, savedX_, savedY_);
    recorded_ = true;
}

void WindowModes::RestorePlacement() {
    if (!recorded_) return;
    recorded_ = false;
    SDL_SetWindowPosition(window_, savedX_, savedY_);
    if (PlacesWindows()) WatchPlacement(savedX_, savedY_, false);
}

void WindowModes::WatchPlacement(int x, int y, bool frameTarget) {
    settling_ = true;
    frameTarget_ = frameTarget;
    targetX_ = seenX_ = x;
    targetY_ = seenY_ = y;
    askedX_ = x;
    askedY_ = y;
    if (frameTarget) {
        int borderTop = 0;
        int borderLeft = 0;
        SDL_GetWindowBordersSize(window_, &borderTop, &borderLeft, nullptr, nullptr);
        askedX_ += borderLeft;
        askedY_ += borderTop;
    }
    corrections_ = 0;
    remapped_ = false;
    seenSince_ = SDL_GetTicks();
    settleUntil_ = SDL_GetTicks() + SettleMilliseconds;
    hiddenLimit_ = SDL_GetTicks() + HiddenMilliseconds;
}

void WindowModes::WatchedPosition(int& x, int& y) const {
    ClientPosition(window_, x, y);
    if (!frameTarget_) return;
    int borderTop = 0;
    int borderLeft = 0;
    if (SDL_GetWindowBordersSize(window_, &borderTop, &borderLeft, nullptr, nullptr) == 0) {
        x -= borderLeft;
        y -= borderTop;
    }
}

int WindowModes::SettlePlacement() {
    if (!settling_) return -1;
    const uint32_t now = SDL_GetTicks();
    const uint32_t flags = SDL_GetWindowFlags(window_);
    if ((flags & SDL_WINDOW_FULLSCREEN) != 0) {
        settling_ = false;
        return -1;
    }
    if ((flags & SDL_WINDOW_SHOWN) == 0) {
        // Not shown yet (at start), or being mapped again: the window manager places it
        // only once it is mapped, so the watch starts then. A window kept hidden ends it.
        if (SDL_TICKS_PASSED(now, hiddenLimit_)) {
            settling_ = false;
            return -1;
        }
        seenSince_ = now;
        settleUntil_ = now + SettleMilliseconds;
        return SettleLookMilliseconds;
    }
    if (SDL_TICKS_PASSED(now, settleUntil_)) {
        settling_ = false;
        return -1;
    }
    // A window manager that puts its frame, not the client, where it was asked (or
    // publishes its frame's size late) leaves the client off by a steady amount: ask
    // again, that much the other way.
    int x = 0;
    int y = 0;
    WatchedPosition(x, y);
    // Only a place that held for a while counts: the window manager may not have acted yet.
    if (x != seenX_ || y != seenY_) {
        seenX_ = x;
        seenY_ = y;
        seenSince_ = now;
        return SettleLookMilliseconds;
    }
    // A new mapping is placed a while later, and the unmapping and mapping may pass in one
    // batch of events: until the window has left its place, give it longer.
    const bool unmoved = remapped_ && x == beforeX_ && y == beforeY_;
    if (!SDL_TICKS_PASSED(now, seenSince_ + (unmoved ? RemapMilliseconds : SteadyMilliseconds))) {
        return SettleLookMilliseconds;
    }
    if (remapped_) {
        // What the window manager's own placing added on the mapping; it adds the same
        // each time.
        if (!unmoved) {
            remapBiasX_ += targetX_ - x;
            remapBiasY_ += targetY_ - y;
        }
        remapped_ = false;
    } else if (corrections_ > 0 && x == beforeX_ && y == beforeY_ && !FrameExtentsKnown()) {
        movesIgnored_ = true;
    }
    if ((x != targetX_ || y != targetY_) && corrections_ < MostCorrections) {
        beforeX_ = x;
        beforeY_ = y;
        ++corrections_;
        seenSince_ = now;
        if (movesIgnored_ &&
            MapAgainShifted(window_, targetX_ - x + remapBiasX_, targetY_ - y + remapBiasY_)) {
            remapped_ = true;
        } else {
            askedX_ += targetX_ - x;
            askedY_ += targetY_ - y;
            SDL_SetWindowPosition(window_, askedX_, askedY_);
        }
    }
    return SettleLookMilliseconds;
}

bool WindowModes::FrameExtentsKnown() const {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    return SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
           (top | left | bottom | right) != 0;
}

void WindowModes::KeepOnScreen() {
    // A window grown past the usable area's right or bottom edge moves in, as far as it can.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &usable) != 0) {
        return;
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    savedX_ = std::max(std::min(savedX_, usable.x + usable.w - SurfaceWidth * zoom_ - right),
                       usable.x + left);
    savedY_ = std::max(std::min(savedY_, usable.y + usable.h - ClientHeight * zoom_ - bottom),
                       usable.y + top);
}

void WindowModes::SizeWindow() {
    SDL_SetWindowSize(window_, SurfaceWidth * zoom_, ClientHeight * zoom_);
}

void WindowModes::EnterFullScreen() {
    auto* native = reinterpret_cast<NativeWindow*>(window_);
    if (!FullScreenAvailable(native)) ThrowModeFails();
    exclusive_ = HasExactMode(native);
    RecordPlacement();
    display_.ReleaseDisplay();
    toolBar_.SetVisible(false);
    chrome_.UpdateHint();
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_ShowCursor(SDL_DISABLE);
    display_.SetFullScreen(true);
    display_.SetBounds(0, 0, SurfaceWidth, SurfaceHeight);
    fullScreen_ = true;
    try {
        display_.InitDisplay();
        if (PlacesWindows()) CoverDisplayWithoutWindowManager(window_);
    } catch (...) {
        // The window as it was while the error is shown; the way back follows.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        toolBar_.SetVisible(true);
        SizeWindow();
        RestorePlacement();
        SDL_ShowCursor(SDL_ENABLE);
        chrome_.PaintToolBar();
        throw;
    }
}

void WindowModes::Deactivate() {
    if (exclusive_) display_.ReleaseDisplay();
}

void WindowModes::Activate() {
    if (!exclusive_ && display_.IsInitialized()) return;
    display_.SetBounds(0, 0, SurfaceWidth, SurfaceHeight);
    display_.InitDisplay();
    if (PlacesWindows()) CoverDisplayWithoutWindowManager(window_);
}

void WindowModes::LeaveFullScreen() {
    display_.ReleaseDisplay();
    fullScreen_ = false;
    exclusive_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    toolBar_.SetVisible(true);
    SizeWindow();
    RestorePlacement();
    SDL_ShowCursor(SDL_ENABLE);
    chrome_.ShowArrowPointer();
    display_.SetFullScreen(false);
    display_.SetBounds(0, ToolBarHeight, SurfaceWidth, SurfaceHeight);
    display_.InitDisplay();
    chrome_.PaintToolBar();
}

int WindowModes::LargestFittingZoom() const {
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) == 0) {
        // A frame is known only once the window is shown: leave room for a usual one.
        top = std::max(top, UnknownFrameTop);
        left = std::max(left, UnknownFrameSide);
        right = std::max(right, UnknownFrameSide);
        bottom = std::max(bottom, UnknownFrameSide);
    }
    for (int zoom = MaxZoom; zoom > 1; --zoom) {
        if (SurfaceWidth * zoom + left + right <= usable.w &&
            ClientHeight * zoom + top + bottom <= usable.h) {
            return zoom;
        }
    }
    return 1;
}

int WindowModes::DesktopScale() const {
    if (const char* gdk = SDL_getenv("GDK_SCALE")) {
        if (const int scale = WholeNumber(gdk); scale >= 1) return scale;
    }
    if (DriverIs("x11")) {
        if (const int scale = XftDpiScale(window_); scale >= 1) return scale;
    }
    if (DriverIs("wayland")) {
        // The output's scale shows as the window's pixels per point where SDL draws at full
        // density; where the compositor enlarges the window itself the two are equal.
        int w = 0;
        int h = 0;
        int pixelW = 0;
        int pixelH = 0;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GetWindowSizeInPixels(window_, &pixelW, &pixelH);
        if (w > 0 && pixelW / w >= 1) return pixelW / w;
    }
    return 1;
}

void WindowModes::ChooseZoom(std::optional<int32_t> stored) {
    int zoom = stored && *stored >= 1 && *stored <= MaxZoom ? *stored : DesktopScale();
    zoom = std::clamp(zoom, 1, LargestFittingZoom());
    ApplyZoom(zoom);
}

void WindowModes::StepZoom(int step) {
    if (fullScreen_) return;
    const int zoom = zoom_ + step;
    if (zoom < 1 || zoom > MaxZoom) return;
    if (step > 0 && zoom > LargestFittingZoom()) return;
    ApplyZoom(zoom);
}

void WindowModes::ApplyZoom(int zoom) {
    if (zoom == zoom_ && display_.WindowZoom() == zoom) return;
    zoom_ = zoom;
    display_.SetWindowZoom(zoom);
    if (fullScreen_) return;
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) == 0) {
        // Before the window is first shown: the default place of a window of the new size.
        const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
        SizeWindow();
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        return;
    }
    RecordPlacement();
    KeepOnScreen();
    SizeWindow();
    RestorePlacement();
    chrome_.UpdateHint();
    chrome_.PaintToolBar();
    display_.Repaint();
}

}  // namespace velmora
