#include "media/display/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "i18n/translate.h"
#include "media/display/display_errors.h"
#include "media/display/pixel_surface.h"
#include "media/display/text_engine.h"

namespace velmora {
namespace {

uint32_t Mix(uint32_t a, uint32_t b, uint32_t alpha) {
    return (a * alpha + b * (255 - alpha) + 127) / 255;
}

}  // namespace

TCanvas::TCanvas(PixelSurface& surface, TextEngine& text) : surface_(surface), text_(text) {}

void TCanvas::Reset() {
    Brush = TBrush{};
    Pen = TPen{};
    Font = TFont{};
    penPos_ = TPoint{};
    holding_ = false;
}

void TCanvas::Take() {
    if (!surface_.Drawable()) throw ECanvasError(Tr("Canvas does not allow drawing"));
    holding_ = true;
}

uint32_t TCanvas::Pixel(TColor color) const {
    return RgbToPixel(ColorToRgb(color), surface_.Format);
}

// Both ends included; cut to what the surface lets drawing change.
void TCanvas::HLine(int x1, int x2, int y, uint32_t pixel) {
    surface_.ForEachRun(y, x1, x2 + 1, [&](int left, int right) {
        uint32_t* row = surface_.Row(y);
        std::fill(row + left, row + right, pixel);
    });
}

void TCanvas::VLine(int x, int y1, int y2, uint32_t pixel) {
    y1 = std::max(y1, 0);
    y2 = std::min(y2, surface_.Height - 1);
    for (int y = y1; y <= y2; ++y)
        Plot(x, y, pixel);
}

void TCanvas::Plot(int x, int y, uint32_t pixel) {
    surface_.ForEachRun(y, x, x + 1, [&](int left, int) { surface_.Row(y)[left] = pixel; });
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Take();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1) return;
    const int right = x2 - 1;
    const int bottom = y2 - 1;
    if (Brush.Style == bsSolid && right - x1 >= 2 && bottom - y1 >= 2) {
        const uint32_t fill = Pixel(Brush.Color);
        for (int y = y1 + 1; y < bottom; ++y)
            HLine(x1 + 1, right - 1, y, fill);
    }
    const uint32_t pen = Pixel(Pen.Color);
    HLine(x1, right, y1, pen);
    HLine(x1, right, bottom, pen);
    VLine(x1, y1, bottom, pen);
    VLine(right, y1, bottom, pen);
}

void TCanvas::MoveTo(int x, int y) {
    Take();
    penPos_ = TPoint{x, y};
}

void TCanvas::LineTo(int x, int y) {
    Take();
    const uint32_t pen = Pixel(Pen.Color);
    int x0 = penPos_.X;
    int y0 = penPos_.Y;
    penPos_ = TPoint{x, y};
    if (y0 == y) {
        if (x > x0) HLine(x0, x - 1, y0, pen);
        if (x < x0) HLine(x + 1, x0, y0, pen);
        return;
    }
    if (x0 == x) {
        if (y > y0) VLine(x0, y0, y - 1, pen);
        if (y < y0) VLine(x0, y + 1, y0, pen);
        return;
    }
    // Bresenham from the start point, stopping before the end point.
    const int dx = std::abs(x - x0);
    const int dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    while (x0 != x || y0 != y) {
        Plot(x0, y0, pen);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    Take();
    const TextRun& run = text_.Run(Font, text);
    if (Brush.Style == bsSolid && run.Width > 0) {
        const uint32_t fill = Pixel(Brush.Color);
        for (int row = std::max(0, y + run.Top); row < y + run.Top + run.Height; ++row)
            HLine(x, x + run.Width - 1, row, fill);
    }
    const Rgb colour = ColorToRgb(Font.Color);
    const SurfaceFormat format = surface_.Format;
    const uint32_t solid = RgbToPixel(colour, format);
    y += run.MaskTop;
    const int top = std::max(0, -y);
    const int bottom = std::min(run.MaskHeight, surface_.Height - y);
    for (int my = top; my < bottom; ++my) {
        const uint8_t* coverage = run.Coverage.data() + static_cast<size_t>(my) * run.MaskWidth;
        uint32_t* out = surface_.Row(y + my);
        surface_.ForEachRun(y + my, x, x + run.MaskWidth, [&](int left, int right) {
            for (int px = left; px < right; ++px) {
                const uint32_t alpha = coverage[px - x];
                if (alpha == 0) continue;
                if (alpha == 255) {
                    out[px] = solid;
                    continue;
                }
                const Rgb under = PixelToRgb(out[px], format);
                const Rgb mixed{static_cast<uint8_t>(Mix(colour.r, under.r, alpha)),
                                static_cast<uint8_t>(Mix(colour.g, under.g, alpha)),
                                static_cast<uint8_t>(Mix(colour.b, under.b, alpha))};
                out[px] = RgbToPixel(mixed, format);
            }
        });
    }
}

int TCanvas::TextWidth(std::string_view text) {
    Take();
    return text_.Run(Font, text).Width;
}

bool TCanvas::TextComplete(std::string_view text) {
    Take();
    return text_.Run(Font, text).Complete;
}

int TCanvas::TextHeight(std::string_view text) {
    Take();
    // A text another face drew may take a taller line than the font's own.
    if (text.empty()) return text_.LineHeight(Font);
    return text_.Run(Font, text).Height;
}

}  // namespace velmora
