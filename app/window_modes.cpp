/*
 * Switches the main window between windowed and full screen, applies its whole-number zoom, and
 * puts the window back where it stood after each change. A change first records the client and
 * outer-frame corners (RecordPlacement), then resizes, then restores the client position
 * (RestorePlacement). Where the desktop places windows, the restore starts a PlacementWatch, which
 * SettlePlacement feeds with a look at the window after each batch of events. fullScreen_ and
 * exclusive_ decide whether zoom steps, resizes, activation and deactivation act at all.
 */
#include "app/window_modes.h"

#include <algorithm>

#include "app/toolbar.h"
#include "app/window_policy/full_screen_choice.h"
#include "app/window_policy/visible_place.h"
#include "game/screen_geometry.h"
#include "media/display/dxdraw.h"
#include "media/display/window_presenter.h"

namespace velmora {

WindowModes::WindowModes(SDL_Window* window, std::unique_ptr<Desktop> desktop, TDXDraw& display,
                         ToolBar& toolBar, WindowChrome& chrome)
    : window_(window),
      desktop_(std::move(desktop)),
      display_(display),
      toolBar_(toolBar),
      chrome_(chrome) {
    // zoom_ is still 1 here, so the desktop is first told the unzoomed client size.
    desktop_->FixClientSize(SurfaceWidth * zoom_, ClientHeight * zoom_);
}

bool WindowModes::PlacesWindows() const {
    return desktop_->PlacesWindows();
}

bool WindowModes::IsShown() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
}

// The frame corner is the client corner minus the left and top borders: a client at (110, 130)
// with borders of 10 and 30 gives (100, 100).
void WindowModes::OuterFramePosition(int& left, int& top) const {
    desktop_->ClientPosition(left, top);
    const FrameBorders borders = desktop_->Borders();
    left -= borders.left;
    top -= borders.top;
}

bool WindowModes::WindowedPlace(int& left, int& top) const {
    if (!desktop_->PlacesWindows()) return false;
    // In full screen the window covers its monitor, so the frame place recorded on the way in is
    // the answer.
    if (fullScreen_ && recorded_) {
        left = savedFrameX_;
        top = savedFrameY_;
    } else if (watch_.Active()) {
        // On its way back: where it is brought, not where it passes.
        left = watchedFrameX_;
        top = watchedFrameY_;
    } else {
        // Neither recorded nor under watch: the place it stands at now.
        OuterFramePosition(left, top);
    }
    return true;
}

void WindowModes::PlaceWindow(int left, int top) {
    // A position on no monitor (one since unplugged) would leave the window unseen: the
    // system's default place serves better. One that shows too little is moved in.
    const FrameBorders borders = CountedBorders(desktop_->Borders(), IsShown());
    // VisiblePlace works on the outer frame, so the zoomed client size is widened by the counted
    // borders on each side.
    const std::optional<ScreenArea> place =
        VisiblePlace(left, top, SurfaceWidth * zoom_ + borders.left + borders.right,
                     ClientHeight * zoom_ + borders.top + borders.bottom, desktop_->Monitors());
    if (!place) return;
    const FrameBorders known = desktop_->Borders();
    // SDL takes the client position, so the known left and top borders are added back to the
    // chosen frame place.
    SDL_SetWindowPosition(window_, place->x + known.left, place->y + known.top);
    // A window manager may place the window its own way once it is shown; the frame is
    // brought to the stored place then.
    if (PlacesWindows()) WatchPlacement(place->x, place->y, true);
}

void WindowModes::RecordPlacement() {
    // Both corners are kept: in full screen the window has no frame, so the frame place can no
    // longer be derived then.
    desktop_->ClientPosition(savedX_, savedY_);
    const FrameBorders borders = desktop_->Borders();
    savedFrameX_ = savedX_ - borders.left;
    savedFrameY_ = savedY_ - borders.top;
    recorded_ = true;
}

void WindowModes::RestorePlacement() {
    if (!recorded_) return;
    // Cleared first, so a second restore does nothing and WindowedPlace stops answering with the
    // recorded frame.
    recorded_ = false;
    SDL_SetWindowPosition(window_, savedX_, savedY_);
    if (!PlacesWindows()) return;
    // The watch checks the client position, which is the one just requested.
    WatchPlacement(savedX_, savedY_, false);
    // The frame as it was recorded: coming back from full screen the window has none yet.
    watchedFrameX_ = savedFrameX_;
    watchedFrameY_ = savedFrameY_;
}

void WindowModes::WatchPlacement(int x, int y, bool frameTarget) {
    frameTarget_ = frameTarget;
    const FrameBorders borders = desktop_->Borders();
    int askedX = x;
    int askedY = y;
    watchedFrameX_ = x;
    watchedFrameY_ = y;
    // For a frame target (100, 100) with borders of 10 and 30, the client is asked for (110, 130).
    // For a client target (110, 130), the frame place becomes (100, 100).
    if (frameTarget) {
        askedX += borders.left;
        askedY += borders.top;
    } else {
        watchedFrameX_ -= borders.left;
        watchedFrameY_ -= borders.top;
    }
    watch_.Start(x, y, askedX, askedY, SDL_GetTicks());
}

void WindowModes::WatchedPosition(int& x, int& y) const {
    if (frameTarget_) {
        OuterFramePosition(x, y);
    } else {
        desktop_->ClientPosition(x, y);
    }
}

int WindowModes::SettlePlacement() {
    // -1 tells the caller that nothing is being watched.
    if (!watch_.Active()) return -1;
    PlacementWatch::Look look;
    look.now = SDL_GetTicks();
    const uint32_t flags = SDL_GetWindowFlags(window_);
    look.fullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    look.shown = (flags & SDL_WINDOW_SHOWN) != 0;
    // The position is read only when the window is shown and windowed; otherwise Observe ends the
    // watch or waits, and never uses it.
    if (look.shown && !look.fullScreen) {
        WatchedPosition(look.x, look.y);
        const FrameBorders b = desktop_->Borders();
        // All four borders being zero is taken to mean the frame's size is not known.
        look.frameExtentsKnown = (b.left | b.top | b.right | b.bottom) != 0;
    }
    PlacementWatch::Step step = watch_.Observe(look);
    // When the desktop cannot map the window again, MapAgainRefused turns the step into a plain
    // move.
    if (step.kind == PlacementWatch::Step::MapAgain && !desktop_->MapAgainShifted(step.x, step.y)) {
        step = watch_.MapAgainRefused(look);
    }
    if (step.kind == PlacementWatch::Step::Move) SDL_SetWindowPosition(window_, step.x, step.y);
    return step.wait;
}

void WindowModes::Closing() {
    // Stopped first, so later calls to SettlePlacement return -1 and send no moves to the closing
    // window.
    watch_.Stop();
    desktop_->WindowClosing();
}

ScreenArea WindowModes::UsableArea() const {
    SDL_Rect usable;
    // A failed display lookup falls back to display 0; a failed query gives an empty area, and
    // callers read a zero width as unknown.
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &usable) != 0) {
        return {};
    }
    return ScreenArea{usable.x, usable.y, usable.w, usable.h};
}

void WindowModes::KeepOnScreen() {
    // A window grown past the usable area's right or bottom edge moves in, as far as it can.
    const ScreenArea usable = UsableArea();
    if (usable.w == 0) return;
    const FrameBorders b = desktop_->Borders();
    // min keeps the right border inside the area and max keeps the left one inside; max comes
    // last, so on an area too narrow the left edge wins.
    const int x = std::max(std::min(savedX_, usable.x + usable.w - SurfaceWidth * zoom_ - b.right),
                           usable.x + b.left);
    const int y = std::max(std::min(savedY_, usable.y + usable.h - ClientHeight * zoom_ - b.bottom),
                           usable.y + b.top);
    // The frame place moves by the same amount as the client, keeping both in step for
    // RestorePlacement.
    savedFrameX_ += x - savedX_;
    savedFrameY_ += y - savedY_;
    savedX_ = x;
    savedY_ = y;
}

void WindowModes::SizeWindow() {
    desktop_->FixClientSize(SurfaceWidth * zoom_, ClientHeight * zoom_);
    SDL_SetWindowSize(window_, SurfaceWidth * zoom_, ClientHeight * zoom_);
}

void WindowModes::EnterFullScreen() {
    auto* native = reinterpret_cast<NativeWindow*>(window_);
    FullScreenFacts facts;
    facts.exactModeOffered = HasExactMode(native);
    SDL_DisplayMode desktopMode;
    // Counts as known only when full screen is available and SDL reports the desktop mode.
    facts.desktopModeKnown =
        FullScreenAvailable(native) &&
        SDL_GetDesktopDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &desktopMode) ==
            0;
    facts.monitors = SDL_GetNumVideoDisplays();
    facts.modesSwitch = desktop_->SwitchesModes();
    const FullScreenWay way = ChooseFullScreenWay(facts);
    // Refused before anything about the window changes, so it keeps its frame.
    if (way == FullScreenWay::Refused) ThrowModeFails();
    exclusive_ = way == FullScreenWay::SwitchMode;
    toolBar_.SetWidth(ToolBarWidth);
    // Clears any area that ClientResized set for a size the game did not ask for.
    display_.SetWindowArea(0, 0, 0, 0);
    display_.SetModeSwitchAllowed(exclusive_);
    // Recorded while the window still has its frame, so the frame place can be derived.
    RecordPlacement();
    display_.ReleaseDisplay();
    toolBar_.SetVisible(false);
    chrome_.UpdateHint();
    SDL_SetWindowBordered(window_, SDL_FALSE);
    desktop_->HidePointer();
    display_.SetFullScreen(true);
    // Starts at row 0 because the toolbar is hidden.
    display_.SetBounds(0, 0, SurfaceWidth, SurfaceHeight);
    fullScreen_ = true;
    try {
        display_.InitDisplay();
        desktop_->CoverMonitor();
    } catch (...) {
        // The window as it was while the error is shown; the way back follows.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        toolBar_.SetVisible(true);
        SizeWindow();
        RestorePlacement();
        desktop_->ShowPointer();
        chrome_.PaintToolBar();
        throw;
    }
}

void WindowModes::Deactivate() {
    // At the desktop's own mode the display stays open.
    if (exclusive_) display_.ReleaseDisplay();
}

void WindowModes::Activate() {
    // Windowed-mode scaling with an open display has nothing to reopen; a switched mode, or a
    // display closed meanwhile, is opened again.
    if (!exclusive_ && display_.IsInitialized()) return;
    display_.SetBounds(0, 0, SurfaceWidth, SurfaceHeight);
    display_.InitDisplay();
    desktop_->CoverMonitor();
}

void WindowModes::LeaveFullScreen() {
    display_.ReleaseDisplay();
    fullScreen_ = false;
    exclusive_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    toolBar_.SetVisible(true);
    SizeWindow();
    // Restored after sizing, so the position is applied to the windowed size.
    RestorePlacement();
    desktop_->ShowPointer();
    chrome_.ShowArrowPointer();
    display_.SetFullScreen(false);
    // The surface starts below the toolbar strip again.
    display_.SetBounds(0, ToolBarHeight, SurfaceWidth, SurfaceHeight);
    display_.InitDisplay();
    chrome_.PaintToolBar();
}

void WindowModes::ClientResized(int w, int h) {
    if (fullScreen_) return;
    // The asked size puts the toolbar and display back to their normal layout.
    if (w == SurfaceWidth * zoom_ && h == ClientHeight * zoom_) {
        toolBar_.SetWidth(ToolBarWidth);
        display_.SetWindowArea(0, 0, 0, 0);
        return;
    }
    const int strip = ToolBarHeight * zoom_;
    // The toolbar counts unzoomed pixels: a width of 1920 at zoom 2 gives 960. The height below
    // the strip is kept at 1 or more.
    toolBar_.SetWidth(w / zoom_);
    display_.SetWindowArea(0, strip, w, std::max(h - strip, 1));
}

void WindowModes::Shown() {
    desktop_->WindowShown();
}

void WindowModes::PointerMoved() {
    desktop_->PointerMoved();
}

int WindowModes::LargestFittingZoom() const {
    const ScreenArea usable = UsableArea();
    // An unknown usable area gives zoom 1.
    if (usable.w == 0) return 1;
    return velmora::LargestFittingZoom(usable, CountedBorders(desktop_->Borders(), IsShown()),
                                       SurfaceWidth, ClientHeight);
}

int WindowModes::DesktopScale() const {
    return std::max(desktop_->Scale(), 1);
}

void WindowModes::ChooseZoom(std::optional<int32_t> stored) {
    ApplyZoom(StartZoom(stored, DesktopScale(), LargestFittingZoom()));
}

void WindowModes::StepZoom(int step) {
    if (fullScreen_) return;
    const int zoom = SteppedZoom(zoom_, step, LargestFittingZoom());
    // A step that stays at the same zoom changes nothing.
    if (zoom != zoom_) ApplyZoom(zoom);
}

void WindowModes::ApplyZoom(int zoom) {
    // Skips only when zoom_ and the display's zoom already agree.
    if (zoom == zoom_ && display_.WindowZoom() == zoom) return;
    zoom_ = zoom;
    display_.SetWindowZoom(zoom);
    // In full screen only the display takes the zoom.
    if (fullScreen_) return;
    if (!IsShown()) {
        // Before the window is first shown: the default place of a window of the new size.
        const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
        SizeWindow();
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        return;
    }
    // KeepOnScreen adjusts the recorded place before RestorePlacement applies it to the resized
    // window.
    RecordPlacement();
    KeepOnScreen();
    SizeWindow();
    RestorePlacement();
    chrome_.UpdateHint();
    chrome_.PaintToolBar();
    display_.Repaint();
}

}  // namespace velmora
