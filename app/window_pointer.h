#pragma once

#include <SDL.h>

#include <optional>

#include "app/toolbar.h"
#include "app/toolbar_chrome.h"
#include "app/window_modes.h"
#include "game/game.h"
#include "media/display/dxdraw.h"

namespace velmora {

// The pointer over the main window: the toolbar's buttons and hint above, the game's link on
// the drawing surface below. Window positions come in the window's pixels; the toolbar counts
// in unzoomed pixels and the display maps its own.
class WindowPointer {
  public:
    WindowPointer(Game& game, ToolBar& toolBar, TDXDraw& display, ToolBarChrome& chrome)
        : game_(game), toolBar_(toolBar), display_(display), chrome_(chrome) {}

    // The modes whose zoom the positions are divided by; set once they exist.
    void AttachModes(WindowModes& modes) { modes_ = &modes; }

    void Moved(int x, int y);
    // A press or release of a button; a release over the toolbar button it was pressed on
    // gives that button.
    std::optional<ToolButtonId> Button(const SDL_MouseButtonEvent& button);

  private:
    // On the drawing surface, in its own pixels; (-1, -1) when off it.
    void MovedOnSurface(int x, int y);
    void PressedOnSurface(int x, int y);

    Game& game_;
    ToolBar& toolBar_;
    TDXDraw& display_;
    ToolBarChrome& chrome_;
    WindowModes* modes_ = nullptr;
};

}  // namespace velmora
