/*
 * Falling-block rules over a well of cells addressed from 1, with row 1 at the bottom. Cell (i, j)
 * of a piece's 5x5 matrix lies on column PieceX + i - 1 and row PieceY - j + 1. PieceFits is the
 * collision test behind moves, drops and spawning, while rotation changes CurShape without
 * testing. LockPiece writes the piece's kind into the well and returns the lowest full row, and
 * RemoveRow shifts down the rows above a given one.
 */
#include "engine/stakko_engine.h"

#include <string_view>

namespace velmora {
namespace {

// Builds a matrix from five text rows drawn top to bottom, 'X' for an occupied cell.
constexpr Shape ShapeFromRows(std::array<std::string_view, 5> rows) {
    Shape shape{};
    for (int j = 1; j <= 5; ++j) {
        for (int i = 1; i <= 5; ++i) {
            if (rows[static_cast<size_t>(j - 1)][static_cast<size_t>(i - 1)] == 'X') {
                // Text row j (the top row is j = 1) and column i map through ShapeIndex, so
                // rows[0][2] sets cell (3, 1).
                shape[static_cast<size_t>(ShapeIndex(i, j))] = 1;
            }
        }
    }
    return shape;
}

constexpr bool Occupied(const Shape& shape, int i, int j) {
    return shape[static_cast<size_t>(ShapeIndex(i, j))] != 0;
}

}  // namespace

// Index 0 is empty, and kinds 1 to 7 match what RandomKind can draw.
const std::array<Shape, 8> ShapeTable = {
    Shape{},
    ShapeFromRows({"..X..", "..X..", "..X..", "..X..", "....."}),
    ShapeFromRows({".....", ".XX..", ".XX..", ".....", "....."}),
    ShapeFromRows({".....", ".XX..", ".X...", ".X...", "....."}),
    ShapeFromRows({".....", ".XX..", "..X..", "..X..", "....."}),
    ShapeFromRows({".....", ".XX..", "..XX.", ".....", "....."}),
    ShapeFromRows({".....", "..XX.", ".XX..", ".....", "....."}),
    ShapeFromRows({".....", ".XXX.", "..X..", ".....", "....."}),
};

// Rotation acts on the top-left n x n corner. With n = 4, the square's cells 2 to 3 map onto
// themselves, so it does not drift.
const std::array<uint8_t, 8> RotationSize = {0, 5, 4, 5, 5, 5, 5, 5};
const std::array<uint8_t, 8> PreviewOffsetX = {0, 5, 4, 4, 4, 5, 5, 5};
const std::array<uint8_t, 8> PreviewOffsetY = {0, 4, 4, 5, 5, 4, 4, 4};
const std::array<Rgb, 8> KindColors = {
    Rgb{0, 0, 0},     Rgb{0, 160, 0},   Rgb{160, 160, 0}, Rgb{160, 0, 0},
    Rgb{160, 0, 160}, Rgb{0, 120, 160}, Rgb{0, 160, 160}, Rgb{120, 120, 120},
};

bool StakkoEngine::PieceFits(int32_t x, int32_t y, const Shape& shape) const {
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) {
            if (!Occupied(shape, i, j)) continue;
            const int32_t c = x + i - 1;
            const int32_t r = y - j + 1;
            // The walls and floor are tested, but there is no ceiling.
            if (c < 1 || c > WellColumns || r < 1) return false;
            // Everything above the stored rows is open sky.
            if (r <= WellRows && Cell(c, r) != 0) return false;
        }
    }
    return true;
}

void StakkoEngine::MoveLeft() {
    if (PieceFits(PieceX - 1, PieceY, CurShape)) --PieceX;
}

void StakkoEngine::MoveRight() {
    if (PieceFits(PieceX + 1, PieceY, CurShape)) ++PieceX;
}

void StakkoEngine::RotateCw() {
    const int n = RotationSize[CurKind];
    const Shape t = CurShape;
    // New (i, j) takes old (j, n + 1 - i). Cells outside the n x n corner are left as they were.
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            CurShape[static_cast<size_t>(ShapeIndex(i, j))] =
                t[static_cast<size_t>(ShapeIndex(j, n + 1 - i))];
        }
    }
}

void StakkoEngine::RotateCcw() {
    const int n = RotationSize[CurKind];
    const Shape t = CurShape;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            // New (i, j) takes old (n + 1 - j, i), which undoes RotateCw exactly.
            CurShape[static_cast<size_t>(ShapeIndex(i, j))] =
                t[static_cast<size_t>(ShapeIndex(n + 1 - j, i))];
        }
    }
}

bool StakkoEngine::StepDown() {
    if (!PieceFits(PieceX, PieceY - 1, CurShape)) return false;
    --PieceY;
    return true;
}

int32_t StakkoEngine::HardDrop() {
    int32_t count = 0;
    // The return value counts rows fallen, and is 0 when the piece already rests.
    while (PieceFits(PieceX, PieceY - 1, CurShape)) {
        --PieceY;
        ++count;
    }
    return count;
}

uint8_t StakkoEngine::LockPiece() {
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) {
            if (!Occupied(CurShape, i, j)) continue;
            const int32_t c = PieceX + i - 1;
            const int32_t r = PieceY - j + 1;
            // Cells above the visible well are lost; the fits test keeps the rest inside.
            if (r <= VisibleRows && c >= 1 && c <= WellColumns && r >= 1) Cell(c, r) = CurKind;
        }
    }
    return FindFullRow();
}

uint8_t StakkoEngine::FindFullRow() const {
    // The scan goes from the bottom up, so the lowest full row is returned, or 0 when none is
    // full.
    for (int r = 1; r <= VisibleRows; ++r) {
        bool full = true;
        for (int c = 1; c <= WellColumns && full; ++c)
            full = Cell(c, r) != 0;
        if (full) return static_cast<uint8_t>(r);
    }
    return 0;
}

void StakkoEngine::RemoveRow(int r) {
    if (r < 1 || r > VisibleRows) return;
    for (int c = 1; c <= WellColumns; ++c) {
        // Each row from r up takes the row above it, and the top visible row reads row VisibleRows
        // + 1.
        for (int k = r; k <= VisibleRows; ++k)
            Cell(c, k) = Cell(c, k + 1);
    }
}

void StakkoEngine::ClearWell() {
    // Only rows 1 to VisibleRows are zeroed.
    for (int c = 1; c <= WellColumns; ++c) {
        for (int r = 1; r <= VisibleRows; ++r)
            Cell(c, r) = 0;
    }
}

uint8_t StakkoEngine::RandomKind(RandomSource& random) {
    // Random(7) gives 0 to 6, so kinds are 1 to 7 and never the empty 0.
    return static_cast<uint8_t>(random.Random(7) + 1);
}

bool StakkoEngine::NewPiece(RandomSource& random) {
    // CurKind must take NextKind before NextKind is redrawn.
    CurKind = NextKind;
    NextKind = RandomKind(random);
    PieceY = SpawnY;
    PieceX = SpawnX;
    CurShape = ShapeTable[CurKind];
    NextShape = ShapeTable[NextKind];
    // The piece state is replaced even when this returns false because the spawn point is blocked.
    return PieceFits(PieceX, PieceY, CurShape);
}

}  // namespace velmora
