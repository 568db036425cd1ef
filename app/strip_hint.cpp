#include "app/strip_hint.h"

#include <algorithm>

namespace velmora {
namespace {

// The empty middle of the strip: from past the Help button to before Exit.
constexpr int GapLeft = ToolButtons[4].left + ButtonWidth + 8;
constexpr int GapRight = ToolButtons[5].left - 8;

}  // namespace

void PaintHintInStrip(const ToolBar& toolBar, SDL_Surface* windowSurface, const TextRun& text,
                      int zoom) {
    if (!toolBar.HintShown() || windowSurface == nullptr) return;
    const int z = std::max(zoom, 1);
    const int w = std::min(text.Width + 6 * z, (GapRight - GapLeft) * z);
    const int h = std::min(text.Height + 4 * z, (ToolBarHeight - 2) * z);
    int px = 0;
    int py = 0;
    toolBar.PointerPosition(px, py);
    const int x = px >= ToolButtons[5].left ? GapRight * z - w : GapLeft * z;
    const int y = (ToolBarHeight * z - h) / 2;
    if (x < 0 || x + w > windowSurface->w || y + h > windowSurface->h) return;
    const int bytes = windowSurface->format->BytesPerPixel;
    auto* origin = static_cast<uint8_t*>(windowSurface->pixels) +
                   static_cast<ptrdiff_t>(y) * windowSurface->pitch +
                   static_cast<ptrdiff_t>(x) * bytes;
    // A view of that part of the window's surface, so the hint paints as into its window.
    const SurfacePtr part(
        SDL_CreateRGBSurfaceWithFormatFrom(origin, w, h, windowSurface->format->BitsPerPixel,
                                           windowSurface->pitch, windowSurface->format->format));
    if (!part) return;
    toolBar.PaintHint(part.get(), text, z);
}

}  // namespace velmora
