/*
 * Exercises the engine's movement primitives on a piece placed by hand: PieceFits against walls,
 * floor, headroom and settled cells, sideways moves, turns in both directions, single steps and
 * hard drops. Shapes are compared as text pictures from Picture. A matrix of distinct bytes checks
 * that turns send every cell, not just the blocks, to the right place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stakko_engine.h"
#include "tests/engine/shape_text.h"

namespace velmora {
namespace {

using testing::Picture;

// Places the piece directly, skipping NewPiece and its random draw.
StakkoEngine WithPiece(int kind, int x = SpawnX, int y = SpawnY) {
    StakkoEngine e;
    e.CurKind = static_cast<uint8_t>(kind);
    e.CurShape = ShapeTable[static_cast<size_t>(kind)];
    e.PieceX = x;
    e.PieceY = y;
    return e;
}

TEST(PieceFits, WallsFloorHeadroomAndSettledCells) {
    struct Case {
        const char* name;
        int kind;
        int x, y;
        std::vector<std::pair<int, int>> settled;
        bool fits;
    };
    // The bar fills matrix column 3, rows 1 to 4, so it stands in well column x + 2, in rows y
    // down to y - 3. Thus x = -2 gives column 0, x = 9 gives column 11, and y = 3 puts the lowest
    // cell in row 0. Rows above the top still fit, up to y = 30.
    const std::vector<Case> cases = {
        {"bar in column 1", 1, -1, 10, {}, true},
        {"bar in column 0", 1, -2, 10, {}, false},
        {"bar in column 10", 1, 8, 10, {}, true},
        {"bar in column 11", 1, 9, 10, {}, false},
        {"bar on the floor", 1, 3, 4, {}, true},
        {"bar below the floor", 1, 3, 3, {}, false},
        {"bar high in the headroom", 1, 3, 27, {}, true},
        {"bar above the stored rows", 1, 3, 30, {}, true},
        {"square on a settled cell", 2, 3, 10, {{4, 9}}, false},
        {"square beside a settled cell", 2, 3, 10, {{3, 9}, {6, 8}, {4, 10}}, true},
    };
    // The square covers matrix columns and rows 2 and 3, so at (3, 10) it fills columns 4 and 5,
    // rows 9 and 8; the three cells of the last case only touch it.
    for (const Case& c : cases) {
        StakkoEngine e;
        for (auto [col, row] : c.settled)
            e.Cell(col, row) = 4;
        EXPECT_EQ(e.PieceFits(c.x, c.y, ShapeTable[static_cast<size_t>(c.kind)]), c.fits) << c.name;
    }
}

TEST(PieceMoves, SidewaysMovesAreRefusedAtWallsAndCells) {
    struct Case {
        const char* name;
        int x;
        bool settledRight;
        int afterLeft, afterRight;
    };
    // The square covers matrix columns 2 and 3: well columns x + 1 and x + 2.
    const std::vector<Case> cases = {
        {"open well", 3, false, 2, 4},
        {"left wall", 0, false, 0, 1},
        {"right wall", 8, false, 7, 8},
        {"cell to the right", 3, true, 2, 3},
    };
    for (const Case& c : cases) {
        StakkoEngine left = WithPiece(2, c.x, 10);
        // Column x + 3, row 9 lies just right of the square's upper row at y = 10.
        if (c.settledRight) left.Cell(c.x + 3, 9) = 1;
        StakkoEngine right = left;
        left.MoveLeft();
        right.MoveRight();
        EXPECT_EQ(left.PieceX, c.afterLeft) << c.name;
        EXPECT_EQ(right.PieceX, c.afterRight) << c.name;
        EXPECT_EQ(right.PieceY, 10) << c.name;
    }
}

TEST(Rotation, BarTurnsThroughFourOrientationsAroundTheCentre) {
    const std::vector<std::string> clockwise = {
        "..X../..X../..X../..X../.....",
        "...../...../.XXXX/...../.....",
        "...../..X../..X../..X../..X..",
        "...../...../XXXX./...../.....",
    };
    // Picture t is the result of t clockwise turns modulo 4. An anticlockwise turn t therefore
    // matches (4 - t) % 4, and four turns either way restore the catalogue bar.
    StakkoEngine cw = WithPiece(1);
    StakkoEngine ccw = WithPiece(1);
    for (int turn = 1; turn <= 4; ++turn) {
        cw.RotateCw();
        ccw.RotateCcw();
        EXPECT_EQ(Picture(cw.CurShape), clockwise[static_cast<size_t>(turn % 4)]) << turn;
        EXPECT_EQ(Picture(ccw.CurShape), clockwise[static_cast<size_t>((4 - turn) % 4)]) << turn;
    }
}

TEST(Rotation, OneTurnOfEachDirectionAsSeenOnScreen) {
    struct Case {
        int kind;
        bool clockwise;
        const char* after;
    };
    const std::vector<Case> cases = {
        {7, true, "...../...X./..XX./...X./....."},  {3, true, "...../.XXX./...X./...../....."},
        {5, true, "...../...X./..XX./..X../....."},  {1, false, "...../...../XXXX./...../....."},
        {4, false, "...../...../.XXX./.X.../....."}, {6, false, "...../.X.../.XX../..X../....."},
        {2, true, "...../.XX../.XX../...../....."},  {2, false, "...../.XX../.XX../...../....."},
    };
    for (const Case& c : cases) {
        StakkoEngine e = WithPiece(c.kind);
        c.clockwise ? e.RotateCw() : e.RotateCcw();
        EXPECT_EQ(Picture(e.CurShape), c.after)
            << "kind " << c.kind << (c.clockwise ? " cw" : " ccw");
    }
}

// A matrix of 25 distinct bytes shows any cell that lands in the wrong place.
TEST(Rotation, TurnsAreExactInversesForEveryKind) {
    // Bytes 1 to 25, one per matrix cell, so a cell moved to the wrong place breaks equality even
    // where the catalogue has no block.
    Shape distinct{};
    for (size_t k = 0; k < distinct.size(); ++k)
        distinct[k] = static_cast<uint8_t>(k + 1);
    for (int kind = 1; kind <= 7; ++kind) {
        StakkoEngine e = WithPiece(kind);
        // Only the shape is replaced; the turn may depend on CurKind, as the square test shows.
        e.CurShape = distinct;
        e.RotateCw();
        e.RotateCcw();
        EXPECT_EQ(e.CurShape, distinct) << "kind " << kind;
        e.RotateCcw();
        e.RotateCw();
        EXPECT_EQ(e.CurShape, distinct) << "kind " << kind;
        for (int t = 0; t < 4; ++t)
            e.RotateCw();
        EXPECT_EQ(e.CurShape, distinct) << "kind " << kind;
    }
}

TEST(Rotation, SquareTurnsOnlyInsideItsFourBox) {
    Shape distinct{};
    for (size_t k = 0; k < distinct.size(); ++k)
        distinct[k] = static_cast<uint8_t>(k + 1);
    StakkoEngine e = WithPiece(2);
    e.CurShape = distinct;
    e.RotateCw();
    for (int n = 1; n <= 5; ++n) {
        // Column 5 and row 5 keep their bytes, so the square's turn moves only matrix columns and
        // rows 1 to 4.
        EXPECT_EQ(e.CurShape[static_cast<size_t>(ShapeIndex(5, n))], distinct[ShapeIndex(5, n)]);
        EXPECT_EQ(e.CurShape[static_cast<size_t>(ShapeIndex(n, 5))], distinct[ShapeIndex(n, 5)]);
    }
    EXPECT_NE(e.CurShape, distinct);
}

TEST(Rotation, TurnsNeitherTestTheFitNorMoveThePiece) {
    // Turned, the bar fills matrix columns 2 to 5, which are well columns 9 to 12, so PieceFits
    // rejects it. The turn happens anyway, and undoing it is left to the caller.
    StakkoEngine e = WithPiece(1, 8, 10);  // upright in column 10
    e.RotateCw();
    EXPECT_EQ(Picture(e.CurShape), "...../...../.XXXX/...../.....");
    EXPECT_FALSE(e.PieceFits(e.PieceX, e.PieceY, e.CurShape));
    EXPECT_EQ(e.PieceX, 8);
    EXPECT_EQ(e.PieceY, 10);
}

TEST(StepDown, MovesOneRowUntilTheFloor) {
    // One step puts the square in rows 2 and 1; a second would reach row 0.
    StakkoEngine e = WithPiece(2, 3, 4);  // square in rows 3 and 2
    EXPECT_TRUE(e.StepDown());
    EXPECT_EQ(e.PieceY, 3);
    EXPECT_FALSE(e.StepDown());
    EXPECT_EQ(e.PieceY, 3);
}

TEST(HardDrop, RowsFallenFromSpawnInAnEmptyWell) {
    struct Case {
        int kind;
        int rows;
        int pieceY;
    };
    // Rows fallen are 23 minus the final PieceY, which brings the lowest occupied matrix row to
    // well row 1. That is matrix row 4 for kinds 1, 3 and 4, and row 3 for the rest.
    const std::vector<Case> cases = {
        {1, 19, 4}, {2, 20, 3}, {3, 19, 4}, {4, 19, 4}, {5, 20, 3}, {6, 20, 3}, {7, 20, 3},
    };
    for (const Case& c : cases) {
        StakkoEngine e = WithPiece(c.kind);
        EXPECT_EQ(e.HardDrop(), c.rows) << "kind " << c.kind;
        EXPECT_EQ(e.PieceY, c.pieceY) << "kind " << c.kind;
        // The drop does not lock: the well is as before.
        EXPECT_EQ(e.Well, StakkoEngine{}.Well) << "kind " << c.kind;
        EXPECT_EQ(e.HardDrop(), 0) << "kind " << c.kind;
    }
}

TEST(HardDrop, StopsOnTheFirstSettledCellBelow) {
    StakkoEngine e = WithPiece(1);  // bar in column 5
    e.Cell(5, 10) = 3;
    e.Cell(5, 3) = 3;
    // The drop stops at the first settled cell below, in row 10, so the cell in row 3 never
    // matters; the bar falls 23 - 14 = 9 rows.
    EXPECT_EQ(e.HardDrop(), 9);
    EXPECT_EQ(e.PieceY, 14);  // lowest cell in row 11
}

}  // namespace
}  // namespace velmora
