#pragma once

#include <cstddef>
#include <cstdint>

#include "game/title_sprite.h"
#include "media/display/frame_rect.h"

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

// A box holding every pixel the figure may cover at any angle: its turned square reaches
// size / sqrt(2) from the centre, and the drawing rounds its box outwards.
inline FrameRect FigureBox(const FigurePlace& f) {
    const int reach = (f.size * 181 + 255) / 256 + 2;  // 181 / 256 > 1 / sqrt(2)
    return FrameRect{f.x - reach, f.y - reach, 2 * reach + 1, 2 * reach + 1};
}

}  // namespace velmora
