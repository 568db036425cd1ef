/*
 * Tests how LockPiece writes a piece into the well and how full rows are found and removed.
 * LockPiece stores the piece's cells as its kind and returns the lowest full row, leaving that row
 * in place. Removal is tested through FindFullRow and RemoveRow. Rows are compared as ten-digit
 * strings built by Row.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/stakko_engine.h"

namespace velmora {
namespace {

// Overwrites the whole row: listed columns become empty and the rest hold kind.
void FillRow(StakkoEngine& e, int row, std::initializer_list<int> gaps = {}, uint8_t kind = 6) {
    for (int c = 1; c <= WellColumns; ++c) {
        bool gap = false;
        for (int g : gaps)
            gap = gap || g == c;
        e.Cell(c, row) = gap ? 0 : kind;
    }
}

// One row as ten digits, column 1 first.
std::string Row(const StakkoEngine& e, int row) {
    std::string out;
    for (int c = 1; c <= WellColumns; ++c)
        out += static_cast<char>('0' + e.Cell(c, row));
    return out;
}

TEST(LockPiece, WritesTheKindAndDropsCellsAboveTheVisibleWell) {
    StakkoEngine e;
    e.Cell(5, 19) = 2;
    e.CurKind = 1;
    e.CurShape = ShapeTable[1];
    e.PieceX = SpawnX;
    e.PieceY = SpawnY;  // bar in column 5, rows 23 down to 20
    EXPECT_EQ(e.LockPiece(), 0) << "no full row";
    EXPECT_EQ(Row(e, 22), "0000100000");
    EXPECT_EQ(Row(e, 21), "0000100000");
    EXPECT_EQ(Row(e, 20), "0000100000");
    EXPECT_EQ(Row(e, 19), "0000200000");
    // The bar's top cell in row 23 is dropped, and every stored row above the visible 22 is left
    // empty.
    for (int r = 23; r <= WellRows; ++r)
        EXPECT_EQ(Row(e, r), "0000000000") << r;
}

TEST(LockPiece, ReportsTheLowestFullRow) {
    StakkoEngine e;
    FillRow(e, 2, {1, 2});
    FillRow(e, 3, {1, 2});
    FillRow(e, 4, {1});
    e.CurKind = 2;
    e.CurShape = ShapeTable[2];
    // PieceX 0 puts the square's matrix columns 2 and 3 in well columns 1 and 2. This fills the
    // gaps of rows 3 and 2, while row 4 keeps its gap at column 1.
    e.PieceX = 0;  // square in columns 1 and 2
    e.PieceY = 4;  // rows 3 and 2
    EXPECT_EQ(e.LockPiece(), 2);
    // The full row is reported but left in place.
    EXPECT_EQ(Row(e, 2), "2266666666");
}

TEST(FindFullRow, FindsTheLowestFullRowOnly) {
    StakkoEngine e;
    EXPECT_EQ(e.FindFullRow(), 0);
    for (int r = 1; r <= 22; ++r)
        e.Cell(4, r) = 1;  // a full column is no full row
    FillRow(e, 1, {7});
    EXPECT_EQ(e.FindFullRow(), 0);
    FillRow(e, 5);
    FillRow(e, 3);
    EXPECT_EQ(e.FindFullRow(), 3);
    // Rows above 3 move down one, so the old row 5 becomes row 4.
    e.RemoveRow(3);
    EXPECT_EQ(e.FindFullRow(), 4);

    StakkoEngine top;
    FillRow(top, 22);
    EXPECT_EQ(top.FindFullRow(), 22);
}

TEST(RemoveRow, MovesWholeRowsDownAndLeavesHoles) {
    StakkoEngine e;
    FillRow(e, 1, {3});
    FillRow(e, 2);
    e.Cell(3, 4) = 5;  // above a hole that does not fill
    e.Cell(9, 22) = 1;
    // Rows above row 2 drop by one as whole rows. The 5 lands in row 3 above the hole in row 1
    // rather than falling into it, and row 22 ends empty.
    e.RemoveRow(2);
    EXPECT_EQ(Row(e, 1), "6606666666");
    EXPECT_EQ(Row(e, 2), "0000000000");
    EXPECT_EQ(Row(e, 3), "0050000000");
    EXPECT_EQ(Row(e, 21), "0000000010");
    EXPECT_EQ(Row(e, 22), "0000000000");
}

TEST(RemoveRow, TopRowEmptiesAndNothingElseMoves) {
    StakkoEngine e;
    FillRow(e, 22, {2});
    FillRow(e, 21, {5});
    e.RemoveRow(22);
    EXPECT_EQ(Row(e, 22), "0000000000");
    EXPECT_EQ(Row(e, 21), "6666066666");
}

TEST(ClearWell, EmptiesEveryVisibleRow) {
    StakkoEngine e;
    // Each row gets one gap, at a column that varies with the row.
    for (int r = 1; r <= 22; ++r)
        FillRow(e, r, {r % 10 + 1});
    e.ClearWell();
    EXPECT_EQ(e.Well, StakkoEngine{}.Well);
}

}  // namespace
}  // namespace velmora
