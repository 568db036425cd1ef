#pragma once

#include <SDL.h>

#include "app/toolbar.h"
#include "media/display/text_engine.h"

namespace velmora {

// Whether the video driver can show a hint as a small window of its own over the main
// window without taking the focus or the pointer: X11 outside a Wayland session. SDL 2.26
// makes a Wayland tooltip a popup of the main window's shell surface, which libdecor's
// decorated windows do not have (the compositor then drops the connection).
bool HintWindowsWork();

// Elsewhere the hint is painted into the toolbar strip itself, in its empty middle: after
// the left group of buttons, or just left of Exit for Exit. Paint the strip first. At a
// window zoom the text comes in a font zoom times the hint's size, and the places scale.
void PaintHintInStrip(const ToolBar& toolBar, SDL_Surface* windowSurface, const TextRun& text,
                      int zoom);

}  // namespace velmora
