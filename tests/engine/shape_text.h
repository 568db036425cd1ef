#pragma once

// Piece matrices as text, top row first, 'X' for an occupied cell, rows joined by '/':
// easy to read in a test and in a failure message.

#include <string>

#include "engine/stakko_engine.h"

namespace velmora::testing {

inline std::string Picture(const Shape& shape) {
    std::string out;
    for (int j = 1; j <= 5; ++j) {
        if (j > 1) out += '/';
        for (int i = 1; i <= 5; ++i)
            out += shape[static_cast<size_t>(ShapeIndex(i, j))] ? 'X' : '.';
    }
    return out;
}

}  // namespace velmora::testing
