#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/random_source.h"
#include "engine/rgb.h"

namespace velmora {

// A 5 x 5 piece matrix stored column by column: cell (i, j), column i and row j counted
// from 1 at the top left, is byte (i - 1) * 5 + (j - 1).
using Shape = std::array<uint8_t, 25>;

constexpr int WellColumns = 10;
constexpr int WellRows = 27;  // rows 23 to 27 are headroom that always reads empty
constexpr int VisibleRows = 22;
constexpr int SpawnX = 3;
constexpr int SpawnY = 23;

constexpr int ShapeIndex(int i, int j) {
    return (i - 1) * 5 + (j - 1);
}

// The piece catalogue: shapes, turning boxes, preview offsets and colours, indexed by kind
// 1 to 7 (entry 0 is unused, and black for the colours).
extern const std::array<Shape, 8> ShapeTable;
extern const std::array<uint8_t, 8> RotationSize;
extern const std::array<uint8_t, 8> PreviewOffsetX;
extern const std::array<uint8_t, 8> PreviewOffsetY;
extern const std::array<Rgb, 8> KindColors;

// The playfield and the falling piece. Every operation works on fixed-size arrays and never
// allocates; what the game does next is the game flow's to decide.
struct StakkoEngine {
    // Column after column, 27 bytes per column, row 1 (the floor) first.
    std::array<uint8_t, WellColumns * WellRows> Well{};

    uint8_t CurKind = 0;
    Shape CurShape{};
    uint8_t NextKind = 0;
    Shape NextShape{};
    int32_t PieceX = 0;
    int32_t PieceY = 0;

    // Cell of column c (1..10) and row r (1..27).
    uint8_t& Cell(int c, int r) {
        return Well[static_cast<std::size_t>((c - 1) * WellRows + (r - 1))];
    }
    uint8_t Cell(int c, int r) const {
        return Well[static_cast<std::size_t>((c - 1) * WellRows + (r - 1))];
    }

    bool PieceFits(int32_t x, int32_t y, const Shape& shape) const;
    void MoveLeft();
    void MoveRight();
    void RotateCw();
    void RotateCcw();
    bool StepDown();
    int32_t HardDrop();
    // Writes CurShape into the Well, then looks for a full row: returns the lowest, or 0.
    uint8_t LockPiece();
    uint8_t FindFullRow() const;
    void RemoveRow(int r);
    void ClearWell();

    // Takes the waiting piece into play at the spawn position and draws the next kind.
    // Returns whether the piece fits there; the game ends when not.
    bool NewPiece(RandomSource& random);

    // A uniformly chosen kind 1 to 7.
    static uint8_t RandomKind(RandomSource& random);

    bool operator==(const StakkoEngine&) const = default;
};

}  // namespace velmora
