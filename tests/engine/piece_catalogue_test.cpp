/*
 * Checks the piece catalogue and NewPiece: the cells each kind covers at spawn, the preview
 * offsets derived from ShapeTable, how NewPiece takes the waiting kind and draws the next one, and
 * whether it reports a fit against settled cells. PieceCells turns the 5×5 matrix into well cells,
 * so the expected sets read directly as positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/stakko_engine.h"
#include "game/stand_ins/queued_random.h"
#include "tests/engine/shape_text.h"

namespace velmora {
namespace {

using Cells = std::set<std::pair<int, int>>;  // (column, row)

// Matrix cell (i, j) lies in well column PieceX + i - 1 and row PieceY - j + 1, because matrix
// rows run downwards and well rows run upwards. At spawn (3, 23), cell (3, 1) is column 5, row 23.
Cells PieceCells(const StakkoEngine& e) {
    Cells cells;
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) {
            if (e.CurShape[static_cast<size_t>(ShapeIndex(i, j))]) {
                cells.insert({e.PieceX + i - 1, e.PieceY - j + 1});
            }
        }
    }
    return cells;
}

TEST(PieceCatalogue, EachKindSpawnsOnItsCells) {
    // Entry 0 is empty so that expected[kind] needs no offset.
    const std::vector<Cells> expected = {
        {},
        {{5, 23}, {5, 22}, {5, 21}, {5, 20}},
        {{4, 22}, {4, 21}, {5, 22}, {5, 21}},
        {{4, 22}, {4, 21}, {4, 20}, {5, 22}},
        {{4, 22}, {5, 22}, {5, 21}, {5, 20}},
        {{4, 22}, {5, 22}, {5, 21}, {6, 21}},
        {{4, 21}, {5, 22}, {5, 21}, {6, 22}},
        {{4, 22}, {5, 22}, {5, 21}, {6, 22}},
    };
    for (int kind = 1; kind <= 7; ++kind) {
        StakkoEngine e;
        // The queued 0 only feeds the draw of the following kind; the checked cells come from
        // NextKind.
        QueuedRandom random({0});
        e.NextKind = static_cast<uint8_t>(kind);
        EXPECT_TRUE(e.NewPiece(random));
        EXPECT_EQ(PieceCells(e), expected[static_cast<size_t>(kind)]) << "kind " << kind;
    }
}

// The preview centres a kind on the doubled centre of its occupied cells' bounding box.
TEST(PieceCatalogue, PreviewOffsetsCentreTheStoredShapes) {
    for (int kind = 1; kind <= 7; ++kind) {
        // The bounds start outside 1..5, so the first occupied cell sets them. The bar fills
        // matrix column 3, rows 1 to 4, so its offsets are 3 + 3 - 1 = 5 and 1 + 4 - 1 = 4.
        int loI = 6, hiI = 0, loJ = 6, hiJ = 0;
        for (int i = 1; i <= 5; ++i) {
            for (int j = 1; j <= 5; ++j) {
                if (!ShapeTable[static_cast<size_t>(kind)][static_cast<size_t>(ShapeIndex(i, j))]) {
                    continue;
                }
                loI = std::min(loI, i);
                hiI = std::max(hiI, i);
                loJ = std::min(loJ, j);
                hiJ = std::max(hiJ, j);
            }
        }
        EXPECT_EQ(PreviewOffsetX[static_cast<size_t>(kind)], loI + hiI - 1) << "kind " << kind;
        EXPECT_EQ(PreviewOffsetY[static_cast<size_t>(kind)], loJ + hiJ - 1) << "kind " << kind;
    }
}

TEST(NewPiece, TakesTheWaitingKindAndDrawsTheNext) {
    StakkoEngine e;
    e.NextKind = 3;
    e.PieceX = 7;
    e.PieceY = 2;
    QueuedRandom random({6, 6});
    EXPECT_TRUE(e.NewPiece(random));
    // One draw below 7 was asked for, and the queued 6 became kind 7, so a drawn v gives kind v +
    // 1.
    EXPECT_EQ(random.asked, std::vector<int>{7});
    EXPECT_EQ(e.CurKind, 3);
    EXPECT_EQ(e.NextKind, 7);
    EXPECT_EQ(e.CurShape, ShapeTable[3]);
    EXPECT_EQ(e.NextShape, ShapeTable[7]);
    // The earlier position 7, 2 is overwritten with the spawn position.
    EXPECT_EQ(e.PieceX, 3);
    EXPECT_EQ(e.PieceY, 23);

    // A turned piece is replaced by the catalogue shape; equal kinds in a row are allowed.
    e.RotateCw();
    EXPECT_TRUE(e.NewPiece(random));
    EXPECT_EQ(e.CurKind, 7);
    EXPECT_EQ(e.NextKind, 7);
    EXPECT_EQ(e.CurShape, ShapeTable[7]);
}

TEST(NewPiece, ReportsWhetherThePieceFitsAtSpawn) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> settled;
        int kind;
        bool fits;
    };
    std::vector<std::pair<int, int>> allButColumn5;
    for (int r = 20; r <= 22; ++r) {
        for (int c = 1; c <= 10; ++c) {
            if (c != 5) allButColumn5.push_back({c, r});
        }
    }
    // Kind 6 covers (4, 21), (5, 22), (5, 21) and (6, 22) at spawn, so (4, 22) and (6, 21) are
    // free cells of its box.
    const std::vector<Case> cases = {
        {"bar between two cells", {{4, 22}, {6, 22}}, 1, true},
        {"square on a cell", {{4, 22}, {6, 22}}, 2, false},
        {"bar in the only free column", allButColumn5, 1, true},
        {"kind 6 beside its cells", {{4, 22}, {6, 21}}, 6, true},
        {"kind 6 on its lower-left cell", {{4, 21}}, 6, false},
    };
    for (const Case& c : cases) {
        StakkoEngine e;
        for (auto [col, row] : c.settled)
            e.Cell(col, row) = 7;
        e.NextKind = static_cast<uint8_t>(c.kind);
        QueuedRandom random({0});
        EXPECT_EQ(e.NewPiece(random), c.fits) << c.name;
        // The piece stays where it overlaps; ending the game is the caller's part.
        EXPECT_EQ(e.PieceX, 3) << c.name;
        EXPECT_EQ(e.PieceY, 23) << c.name;
    }
}

}  // namespace
}  // namespace velmora
