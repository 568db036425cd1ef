#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "media/display/canvas.h"

namespace velmora {

// A string rendered in one font: its extent and its coverage, one byte a pixel.
struct TextRun {
    int Width = 0;  // advance width, what TextWidth reports
    // The line the text takes, from Top (relative to the place it is drawn at, 0 or above it)
    // Height pixels down: the font's line height, or more where another face drew the text.
    int Top = 0;
    int Height = 0;
    // Where the coverage starts, relative to the place the text is drawn at: 0, or where a
    // text drawn in another face (the system's fallback) has its baseline on the font's own.
    int MaskTop = 0;
    int MaskWidth = 0;
    int MaskHeight = 0;
    std::vector<uint8_t> Coverage;  // MaskWidth x MaskHeight, 0 transparent to 255 opaque
    // Every character has a glyph, in the font's face or in the installed face the system's
    // fallback found for the text; false when some would show as a box.
    bool Complete = true;
};

// Fonts found by family name through the system's font matching, opened once per face,
// pixel size and style, and strings rendered once and kept in a small cache; a steady
// stream of frames with the same texts allocates nothing.
class TextEngine {
  public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The rendering of text in the font; valid until the next call.
    const TextRun& Run(const TFont& font, std::string_view text);
    // The font's line height in pixels.
    int LineHeight(const TFont& font);

    // Characters of size points are this many pixels high at 96 pixels per inch.
    static int PixelSize(int points);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora
