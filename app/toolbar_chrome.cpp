/*
 * Paints the toolbar into the main window's surface and shows its hint. Where the platform's hint
 * windows work, the hint is a borderless tooltip window placed near the pointer; otherwise it is
 * painted into the strip. Nothing happens before AttachWindow, and the zoom is 1 until
 * AttachModes.
 */
#include "app/toolbar_chrome.h"

#include <algorithm>

#include "app/strip_hint.h"
#include "app/window_policy/hint_place.h"
#include "game/screen_geometry.h"

namespace velmora {

void ToolBarChrome::PaintToolBar() {
    if (!toolBar_.Visible() || window_ == nullptr) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    const int zoom = Zoom();
    toolBar_.Paint(surface, zoom);
    if (!platform_.HintWindowsWork()) PaintHintInStrip(toolBar_, surface, HintRun(), zoom);
    // Only the strip's rows are pushed to the screen, clipped to the surface's height.
    const SDL_Rect strip{0, 0, surface->w, std::min(ToolBarHeight * zoom, surface->h)};
    SDL_UpdateWindowSurfaceRects(window_, &strip, 1);
}

void ToolBarChrome::UpdateHint() {
    // Dropping the old hint window first means a call made after the hint went away simply closes
    // it.
    hintWindow_.reset();
    if (!platform_.HintWindowsWork()) {
        PaintToolBar();
        return;
    }
    if (!toolBar_.HintShown() || window_ == nullptr) return;
    const int zoom = Zoom();
    const TextRun& text = HintRun();
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    int px = 0;
    int py = 0;
    toolBar_.PointerPosition(px, py);
    // Whole on the screen the window is on, even for the Exit button of a window at the
    // screen's right edge.
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
        // Without the display's bounds, a large square centred on the pointer lets HintPlace put
        // the box anywhere near it.
        bounds = SDL_Rect{wx + px * zoom - 16384, wy + py * zoom - 16384, 32768, 32768};
    }
    const ScreenArea place =
        HintPlace(wx + px * zoom, wy + py * zoom, 20 * zoom, text.Width + 6 * zoom,
                  text.Height + 4 * zoom, ScreenArea{bounds.x, bounds.y, bounds.w, bounds.h});
    hintWindow_.reset(SDL_CreateWindow("", place.x, place.y, place.w, place.h,
                                       SDL_WINDOW_BORDERLESS | SDL_WINDOW_TOOLTIP |
                                           SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP));
    if (!hintWindow_) return;
    if (SDL_Surface* surface = SDL_GetWindowSurface(hintWindow_.get())) {
        toolBar_.PaintHint(surface, text, zoom);
        SDL_UpdateWindowSurface(hintWindow_.get());
    }
}

const TextRun& ToolBarChrome::HintRun() {
    const TFont hintFont{"MS Sans Serif", 8 * Zoom(), 0, 0};
    const TextRun& run = hintText_.Run(hintFont, toolBar_.HintText());
    // A translation no installed face can draw is shown in English, not as boxes.
    if (!run.Complete) return hintText_.Run(hintFont, toolBar_.HintText(true));
    return run;
}

void ToolBarChrome::SetPointer(SDL_SystemCursor shape) {
    // The same shape is not created again. The new cursor is made current before cursor_ takes it
    // over from the old one.
    if (cursor_ != nullptr && shape == cursorShape_) return;
    CursorPtr cursor(SDL_CreateSystemCursor(shape));
    if (!cursor) return;
    SDL_SetCursor(cursor.get());
    cursor_ = std::move(cursor);
    cursorShape_ = shape;
}

}  // namespace velmora
