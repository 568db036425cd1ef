#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "media/display/pixel_format.h"

namespace velmora {

struct PixelSurface;
class TextEngine;

enum TBrushStyle : uint8_t { bsSolid, bsClear };

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

struct TBrush {
    TBrushStyle Style = bsSolid;
    TColor Color = 0xFFFFFF;
};

// The pen is always solid and one pixel wide; only its colour changes.
struct TPen {
    TColor Color = 0x000000;
};

// A font by family name; a family the system lacks is replaced by its nearest face. Size is
// in points at 96 pixels per inch: size 12 gives characters 16 pixels high.
struct TFont {
    std::string Name = "Sans";
    int Size = 8;
    TColor Color = 0x000000;
    TFontStyles Style = 0;
};

struct TPoint {
    int X = 0;
    int Y = 0;
};

// The 2-D canvas of the back surface. Its pen, brush and font persist between uses while the
// back surface lives and return to these defaults with each new one. It holds the surface
// from its first drawing or measuring call until the display's ReleaseCanvas; setting the
// pen, brush or font does not take it.
class TCanvas {
  public:
    TCanvas(PixelSurface& surface, TextEngine& text);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush Brush;
    TPen Pen;
    TFont Font;

    // Covers X1 <= x < X2 and Y1 <= y < Y2: the border in the pen colour, the inside in the
    // brush colour when the brush is solid.
    void Rectangle(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    // A line from the current point up to, not including, (x, y), which becomes current.
    void LineTo(int x, int y);
    // The top-left corner of the character cells at (x, y); the background shows through
    // when the brush is clear and is filled with the brush colour when it is solid.
    void TextOut(int x, int y, std::string_view text);
    int TextWidth(std::string_view text);
    int TextHeight(std::string_view text);
    // Whether every character of text has a glyph in the font (or in the face the system's
    // fallback found for it), so that none would show as a box.
    bool TextComplete(std::string_view text);

    TPoint PenPos() const { return penPos_; }
    // Whether the canvas holds the surface now (between its first use and the release).
    bool HoldsSurface() const { return holding_; }

    // The display's side: back to the defaults for a new surface; give the surface back.
    void Reset();
    void Release() { holding_ = false; }

  private:
    void Take();
    uint32_t Pixel(TColor color) const;
    void HLine(int x1, int x2, int y, uint32_t pixel);
    void VLine(int x, int y1, int y2, uint32_t pixel);
    void Plot(int x, int y, uint32_t pixel);

    PixelSurface& surface_;
    TextEngine& text_;
    TPoint penPos_{};
    bool holding_ = false;
};

}  // namespace velmora
