#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "media/display/canvas.h"

namespace velmora {

// Texts are never drawn smaller than this to make them fit their place.
constexpr int MinTextSize = 7;

// The point size at which the widest of texts is at most width pixels in the canvas's font:
// size itself when they fit there, else the largest smaller size that fits, but not below
// MinTextSize. The canvas's font size is left as it was.
int FittingSize(TCanvas& canvas, int size, int width, std::span<const char* const> texts);

// Remembers the fitting size of each place's texts, so that a screen drawn again measures
// nothing more. A place is measured again when its texts change (another language).
template <size_t Places>
class TextFits {
  public:
    int Size(TCanvas& canvas, size_t place, int size, int width,
             std::span<const char* const> texts) {
        // The texts' addresses stand for them: a translation lives as long as the program.
        uintptr_t key = static_cast<uintptr_t>(size) * 1000003u + static_cast<uintptr_t>(width);
        for (const char* text : texts)
            key = key * 31u + reinterpret_cast<uintptr_t>(text);
        Fit& fit = fits_[place];
        if (fit.size == 0 || fit.key != key) {
            fit.key = key;
            fit.size = FittingSize(canvas, size, width, texts);
        }
        return fit.size;
    }

  private:
    struct Fit {
        uintptr_t key = 0;
        int size = 0;
    };
    std::array<Fit, Places> fits_{};
};

}  // namespace velmora
