#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/toolbar_layout.h"
#include "media/assets/asset_catalogue.h"
#include "media/display/text_engine.h"
#include "media/sdl_handles.h"

namespace velmora {

// The toolbar as it stands on screen: six flat buttons with their glyphs, the pointer's
// hover and press, and the hint of the button the pointer rests on. It paints itself into
// the window's framebuffer above the drawing surface.
class ToolBar {
  public:
    ToolBar();

    void SetGlyph(ToolButtonId id, const Glyph* glyph);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // The strip's width at 1x: the window's, when the desktop gave it a size of its own.
    void SetWidth(int width) { width_ = width < ToolBarLeastWidth ? ToolBarLeastWidth : width; }
    int Width() const { return width_; }

    // Pointer events in window client coordinates. Each returns whether the look changed.
    bool MouseMove(int x, int y, uint32_t now);
    bool MouseLeave();
    bool MouseDown(int x, int y);
    // Returns the button clicked (pressed and released over the same button), if any.
    bool MouseUp(int x, int y, ToolButtonId& clicked);
    // Shows the hint once the pointer has rested long enough; returns whether it appeared.
    bool Poll(uint32_t now);
    // How long until Poll has something to do, or -1.
    int MillisecondsUntilHint(uint32_t now) const;

    // Paints the strip at the top of the surface; at a zoom above 1 every pixel of it as a
    // zoom x zoom square. Pointer positions come in unzoomed.
    void Paint(SDL_Surface* target, int zoom = 1);
    // Paints the hint box of the button under the pointer filling the target surface; the
    // text is set in a font zoom times the hint's size, the frame and margins scale too.
    void PaintHint(SDL_Surface* target, const TextRun& text, int zoom = 1) const;
    bool HintShown() const { return hintShown_; }
    // The hint of the button under the pointer in the player's language, or in English.
    std::string_view HintText(bool english = false) const {
        if (hover_ < 0) return {};
        const char* hint = ToolButtons[static_cast<size_t>(hover_)].hint;
        return english ? hint : Tr(hint);
    }
    void PointerPosition(int& x, int& y) const {
        x = pointerX_;
        y = pointerY_;
    }

  private:
    void PaintStrip(SDL_Surface* s) const;

    std::array<const Glyph*, ToolButtons.size()> glyphs_{};
    // The strip at 1x, enlarged from here when the window is zoomed.
    SurfacePtr strip_;
    bool visible_ = true;
    int width_ = ToolBarWidth;
    int hover_ = -1;
    int pressed_ = -1;
    int pointerX_ = 0;
    int pointerY_ = 0;
    uint32_t hoverSince_ = 0;
    bool hintShown_ = false;
    bool hintDismissed_ = false;
};

}  // namespace velmora
