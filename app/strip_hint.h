#pragma once

#include <SDL.h>

#include "app/toolbar.h"
#include "media/display/text_engine.h"

namespace velmora {

// Where the platform cannot show a hint as a window of its own, the hint is painted into the
// toolbar strip itself, in its empty middle: after the left group of buttons, or just left of
// Exit for Exit. Paint the strip first. At a
// window zoom the text comes in a font zoom times the hint's size, and the places scale.
void PaintHintInStrip(const ToolBar& toolBar, SDL_Surface* windowSurface, const TextRun& text,
                      int zoom);

}  // namespace velmora
