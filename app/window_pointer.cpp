/*
 * Passes the main window's pointer motion and button events to the toolbar strip and to the game's
 * drawing surface. Toolbar positions are the window's divided by the zoom; the display maps window
 * pixels to surface pixels. AttachModes must come before Moved or Button, since both read the zoom
 * through modes_.
 */
#include "app/window_pointer.h"

#include "game/screen_geometry.h"

namespace velmora {
namespace {

const char* const WebAddress = VELMORA_WEB_ADDRESS;

}  // namespace

void WindowPointer::Moved(int x, int y) {
    modes_->PointerMoved();
    const int zoom = modes_->Zoom();
    // The toolbar and its hint are repainted only when MouseMove reports a change.
    if (toolBar_.MouseMove(x / zoom, y / zoom, SDL_GetTicks())) {
        chrome_.PaintToolBar();
        chrome_.UpdateHint();
    }
    int sx = 0;
    int sy = 0;
    if (display_.ClientToSurface(x, y, sx, sy)) {
        MovedOnSurface(sx, sy);
    } else {
        MovedOnSurface(-1, -1);
    }
}

std::optional<ToolButtonId> WindowPointer::Button(const SDL_MouseButtonEvent& button) {
    const int zoom = modes_->Zoom();
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        // A press inside the visible toolbar strip goes to the toolbar alone.
        if (toolBar_.Visible() && button.y < ToolBarHeight * zoom) {
            if (toolBar_.MouseDown(button.x / zoom, button.y / zoom)) {
                chrome_.PaintToolBar();
                chrome_.UpdateHint();
            }
            return std::nullopt;
        }
        int sx = 0;
        int sy = 0;
        if (display_.ClientToSurface(button.x, button.y, sx, sy)) PressedOnSurface(sx, sy);
        return std::nullopt;
    }
    ToolButtonId clicked{};
    // Every release goes to the toolbar, wherever it happens, and the toolbar is repainted after
    // it.
    const bool click = toolBar_.MouseUp(button.x / zoom, button.y / zoom, clicked);
    chrome_.PaintToolBar();
    if (!click) return std::nullopt;
    return clicked;
}

void WindowPointer::MovedOnSurface(int x, int y) {
    const bool over = game_.PointAt(x, y);
    // The hand or arrow pointer is set only when windowed.
    if (!game_.state().FullScreen)
        chrome_.SetPointer(over ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
}

void WindowPointer::PressedOnSurface(int x, int y) {
    // The outcome of the request is of no concern to the game.
    if (game_.state().WebLink.Contains(x, y)) SDL_OpenURL(WebAddress);
}

}  // namespace velmora
