#pragma once

#include <cstddef>
#include <cstdint>

#include "game/title_sprite.h"

namespace velmora {

// Where the title and help screens draw a turning figure: its image, stretched to size x size
// with its centre on (x, y), turned by angle 256ths of a turn.
struct FigurePlace {
    size_t image = 0;
    int x = 0;
    int y = 0;
    int size = 0;
    int angle = 0;
    bool operator==(const FigurePlace&) const = default;
};

// The help screen's row of the seven figures, turning together.
constexpr size_t HelpFigureCount = 7;

inline FigurePlace TitleFigure(const TTitleSprite& sprite) {
    return FigurePlace{sprite.Image, sprite.X, sprite.Y, sprite.Size, sprite.Angle};
}

inline FigurePlace HelpFigure(size_t k, uint8_t ticks) {
    return FigurePlace{k, 150 + 80 * static_cast<int>(k), 120, 60, ticks};
}

}  // namespace velmora
