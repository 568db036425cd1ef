/*
 * Shrinks a point size one step at a time, measuring every text in the canvas's font, until the
 * widest fits or MinTextSize is reached.
 */
#include "render/text_fit.h"

#include <algorithm>

namespace velmora {

int FittingSize(TCanvas& canvas, int size, int width, std::span<const char* const> texts) {
    const int given = canvas.Font.Size;
    auto widest = [&] {
        int most = 0;
        for (const char* text : texts)
            most = std::max(most, canvas.TextWidth(text));
        return most;
    };
    canvas.Font.Size = size;
    // A size already at or below MinTextSize comes back unchanged, even when the texts overflow.
    while (size > MinTextSize && widest() > width) {
        --size;
        canvas.Font.Size = size;
    }
    canvas.Font.Size = given;
    return size;
}

}  // namespace velmora
