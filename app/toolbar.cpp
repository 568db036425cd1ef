/*
 * Tracks the pointer over the toolbar's buttons and paints the strip and its hint box. MouseMove,
 * MouseDown and MouseUp turn client coordinates into indices of ToolButtons through ToolButtonAt
 * on the current strip width, with -1 meaning no button, and a hidden toolbar sees no button at
 * all. Poll shows the hint once the pointer has rested HintDelay ms on one button with nothing
 * pressed and no press since, and MillisecondsUntilHint tells the caller how long to wait before
 * polling. Paint draws the strip straight into the target at 1x, or into a cached 1x surface that
 * it then enlarges, and PaintHint fills a surface the caller sized for the hint.
 */
#include "app/toolbar.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr uint32_t HintDelay = 500;  // ms the pointer rests on a button before its hint shows

void FillRect(SDL_Surface* s, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGB(s->format, r, g, b));
}

// A one-pixel frame: light on the top and left edges, dark on the bottom and right.
void Bevel(SDL_Surface* s, int x, int y, int w, int h, bool raised) {
    const uint8_t light = 255;
    const uint8_t dark = 128;
    const uint8_t tl = raised ? light : dark;
    const uint8_t br = raised ? dark : light;
    FillRect(s, x, y, w, 1, tl, tl, tl);
    FillRect(s, x, y, 1, h, tl, tl, tl);
    FillRect(s, x, y + h - 1, w, 1, br, br, br);
    FillRect(s, x + w - 1, y, 1, h, br, br, br);
}

// Alpha-blends an RGBA glyph onto the surface, skipping pixels that fall outside it; each channel
// becomes (src*a + back*(255-a))/255, so a=128 with src 0 over back 255 gives 127.
void BlendGlyph(SDL_Surface* s, const Glyph& glyph, int x0, int y0) {
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < glyph.Height; ++y) {
        const int ty = y0 + y;
        if (ty < 0 || ty >= s->h) continue;
        for (int x = 0; x < glyph.Width; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= s->w) continue;
            const uint8_t* p = &glyph.Rgba[static_cast<size_t>((y * glyph.Width + x) * 4)];
            if (p[3] == 0) continue;
            uint8_t* row = static_cast<uint8_t*>(s->pixels) + ty * s->pitch;
            uint8_t* dst = row + tx * s->format->BytesPerPixel;
            uint32_t old = 0;
            SDL_memcpy(&old, dst, s->format->BytesPerPixel);
            uint8_t r, g, b;
            SDL_GetRGB(old, s->format, &r, &g, &b);
            const auto mix = [a = p[3]](uint8_t src, uint8_t back) {
                return static_cast<uint8_t>((src * a + back * (255 - a)) / 255);
            };
            const uint32_t value = SDL_MapRGB(s->format, mix(p[0], r), mix(p[1], g), mix(p[2], b));
            SDL_memcpy(dst, &value, s->format->BytesPerPixel);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace

ToolBar::ToolBar() = default;

void ToolBar::SetGlyph(ToolButtonId id, const Glyph* glyph) {
    glyphs_[static_cast<size_t>(id)] = glyph;
}

// Returns true only when the button under the pointer changes; moving within one button just
// records the position. A new button restarts the delay and clears the dismissal, so its hint can
// show even after a press hid the last one.
bool ToolBar::MouseMove(int x, int y, uint32_t now) {
    pointerX_ = x;
    pointerY_ = y;
    const int over = visible_ ? ToolButtonAt(x, y, width_) : -1;
    if (over == hover_) return false;
    hover_ = over;
    hoverSince_ = now;
    hintShown_ = false;
    hintDismissed_ = false;
    return true;
}

// Leaves pressed_ alone, so a press that started on a button stays recorded until MouseUp.
bool ToolBar::MouseLeave() {
    if (hover_ < 0 && !hintShown_) return false;
    hover_ = -1;
    hintShown_ = false;
    return true;
}

bool ToolBar::MouseDown(int x, int y) {
    const int over = visible_ ? ToolButtonAt(x, y, width_) : -1;
    // A press hides the hint until the pointer moves to another button.
    const bool changed = over != pressed_ || hintShown_;
    pressed_ = over;
    hintShown_ = false;
    hintDismissed_ = true;
    return changed;
}

// pressed_ is cleared on every release, and a click counts only when the release lands on the
// pressed button; dragging off cancels it. `clicked` is written only when this returns true.
bool ToolBar::MouseUp(int x, int y, ToolButtonId& clicked) {
    const int over = visible_ ? ToolButtonAt(x, y, width_) : -1;
    const int was = pressed_;
    pressed_ = -1;
    if (was >= 0 && was == over) {
        clicked = ToolButtons[static_cast<size_t>(was)].id;
        return true;
    }
    return false;
}

// The subtraction is unsigned, so it stays right when the tick counter wraps. With hoverSince_
// 1000 the hint shows from now 1500, not at 1499.
bool ToolBar::Poll(uint32_t now) {
    if (hover_ < 0 || hintShown_ || hintDismissed_ || pressed_ >= 0) return false;
    if (now - hoverSince_ < HintDelay) return false;
    hintShown_ = true;
    return true;
}

// The same guards as Poll, so -1 means Poll would show nothing. With 200 ms rested this returns
// 300.
int ToolBar::MillisecondsUntilHint(uint32_t now) const {
    if (hover_ < 0 || hintShown_ || hintDismissed_ || pressed_ >= 0) return -1;
    const uint32_t rested = now - hoverSince_;
    return rested >= HintDelay ? 0 : static_cast<int>(HintDelay - rested);
}

void ToolBar::Paint(SDL_Surface* target, int zoom) {
    if (!visible_) return;
    if (zoom <= 1) {
        PaintStrip(target);
        return;
    }
    // The cached strip is remade whenever the width changes, as a 32-bit RGB888 surface
    // ToolBarHeight rows high.
    if (!strip_ || strip_->w != width_) {
        strip_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, width_, ToolBarHeight, 32, SDL_PIXELFORMAT_RGB888));
        if (!strip_) return;
    }
    PaintStrip(strip_.get());
    // Each pixel of the strip as a zoom x zoom square: one row widened, then copied down.
    SDL_Surface* s = strip_.get();
    // Each target column x takes source column x / zoom; at zoom 2, columns 0 and 1 both come from
    // column 0. The width is clipped to the target.
    const int width = std::min(width_ * zoom, target->w);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const int bpp = target->format->BytesPerPixel;
    for (int y = 0; y < ToolBarHeight; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        const int top = y * zoom;
        if (top >= target->h) break;
        auto* first = static_cast<uint8_t*>(target->pixels) + top * target->pitch;
        for (int x = 0; x < width; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGB(from[x / zoom], s->format, &r, &g, &b);
            const uint32_t value = SDL_MapRGB(target->format, r, g, b);
            SDL_memcpy(first + x * bpp, &value, static_cast<size_t>(bpp));
        }
        // The widened row is copied into the zoom - 1 rows below it, stopping at the target's
        // bottom.
        for (int k = 1; k < zoom && top + k < target->h; ++k) {
            SDL_memcpy(first + k * target->pitch, first, static_cast<size_t>(width * bpp));
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

// A button looks sunken only while it is pressed and still under the pointer, and raised when it
// is only hovered; dragging off a pressed button lifts it again. A sunken glyph shifts one pixel
// right and down.
void ToolBar::PaintStrip(SDL_Surface* s) const {
    FillRect(s, 0, 0, s->w, ToolBarHeight, ToolBarRed, ToolBarGreen, ToolBarBlue);
    for (size_t i = 0; i < ToolButtons.size(); ++i) {
        const int x = ToolButtonLeft(i, width_);
        const bool down = static_cast<int>(i) == pressed_ && static_cast<int>(i) == hover_;
        if (down) {
            Bevel(s, x, ButtonTop, ButtonWidth, ButtonHeight, false);
        } else if (static_cast<int>(i) == hover_) {
            Bevel(s, x, ButtonTop, ButtonWidth, ButtonHeight, true);
        }
        if (const Glyph* glyph = glyphs_[i]) {
            const int offset = down ? 1 : 0;
            BlendGlyph(s, *glyph, x + (ButtonWidth - glyph->Width) / 2 + offset,
                       ButtonTop + (ButtonHeight - glyph->Height) / 2 + offset);
        }
    }
}

// Draws a black frame z pixels wide with a pale yellow inside, then the text 3z from the left and
// 2z from the top. Text is clipped at the frame, and a pixel's colour comes from the coverage
// alone, so full coverage gives black.
void ToolBar::PaintHint(SDL_Surface* s, const TextRun& text, int zoom) const {
    const int z = std::max(zoom, 1);
    FillRect(s, 0, 0, s->w, s->h, 0, 0, 0);
    FillRect(s, z, z, s->w - 2 * z, s->h - 2 * z, 255, 255, 225);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    // Black text: each pixel darkened by the glyph's coverage.
    // The coverage where the text's line puts it: lower when another face drew the text.
    const int maskTop = 2 * z + text.MaskTop - text.Top;
    for (int y = 0; y < text.MaskHeight; ++y) {
        const int ty = maskTop + y;
        if (ty >= s->h - z) break;
        for (int x = 0; x < text.MaskWidth; ++x) {
            const int tx = 3 * z + x;
            if (tx >= s->w - z) break;
            const uint8_t a = text.Coverage[static_cast<size_t>(y * text.MaskWidth + x)];
            if (a == 0) continue;
            const auto shade = [a](int back) {
                return static_cast<uint8_t>(back * (255 - a) / 255);
            };
            const uint32_t value = SDL_MapRGB(s->format, shade(255), shade(255), shade(225));
            uint8_t* dst =
                static_cast<uint8_t*>(s->pixels) + ty * s->pitch + tx * s->format->BytesPerPixel;
            SDL_memcpy(dst, &value, s->format->BytesPerPixel);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace velmora
