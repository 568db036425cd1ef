#pragma once

#include <SDL.h>

#include "app/platform/platform.h"
#include "app/toolbar.h"
#include "app/window_modes.h"
#include "media/display/text_engine.h"
#include "media/sdl_handles.h"

namespace velmora {

// What the window shows around the drawing surface: the toolbar, painted straight into the
// window above the surface; its hint, a small window of its own over the main window (or a
// strip of the toolbar where the desktop has no such windows), so that it never touches the
// surface's frames; and the pointer's shape.
class ToolBarChrome final : public WindowChrome {
  public:
    ToolBarChrome(ToolBar& toolBar, Platform& platform) : toolBar_(toolBar), platform_(platform) {}

    // The window painted on, and the modes whose zoom it is painted at; each set once it
    // exists. Nothing is painted before.
    void AttachWindow(SDL_Window* window) { window_ = window; }
    void AttachModes(const WindowModes& modes) { modes_ = &modes; }

    void PaintToolBar() override;
    void UpdateHint() override;
    void ShowArrowPointer() override { SetPointer(SDL_SYSTEM_CURSOR_ARROW); }
    void SetPointer(SDL_SystemCursor shape);

  private:
    const TextRun& HintRun();
    int Zoom() const { return modes_ != nullptr ? modes_->Zoom() : 1; }

    SDL_Window* window_ = nullptr;
    ToolBar& toolBar_;
    Platform& platform_;
    const WindowModes* modes_ = nullptr;
    WindowPtr hintWindow_;
    TextEngine hintText_;
    CursorPtr cursor_;
    SDL_SystemCursor cursorShape_ = SDL_SYSTEM_CURSOR_ARROW;
};

}  // namespace velmora
