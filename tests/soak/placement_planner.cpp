#include "tests/soak/placement_planner.h"

#include <cstdlib>

namespace velmora::soak {
namespace {

// The well after locking: rows it completed are removed, the rest judged.
double Judge(StakkoEngine e) {
    int lines = 0;
    while (const uint8_t row = e.FindFullRow()) {
        e.RemoveRow(row);
        ++lines;
    }
    int aggregate = 0, holes = 0, bumps = 0, previous = -1;
    for (int c = 1; c <= WellColumns; ++c) {
        int height = 0;
        for (int r = VisibleRows; r >= 1 && height == 0; --r)
            if (e.Cell(c, r) != 0) height = r;
        for (int r = 1; r < height; ++r)
            if (e.Cell(c, r) == 0) ++holes;
        aggregate += height;
        if (previous >= 0) bumps += std::abs(height - previous);
        previous = height;
    }
    return 0.76 * lines - 0.51 * aggregate - 0.36 * holes - 0.18 * bumps;
}

}  // namespace

std::optional<Placement> PlanPlacement(const StakkoEngine& engine) {
    std::optional<Placement> best;
    double bestScore = 0;
    StakkoEngine turned = engine;
    for (int turns = 0; turns < 4; ++turns) {
        if (turns > 0) {
            // The game keeps a turn only when the turned piece fits where it stands.
            turned.RotateCw();
            if (!turned.PieceFits(turned.PieceX, turned.PieceY, turned.CurShape)) break;
        }
        for (int dx = -WellColumns; dx <= WellColumns; ++dx) {
            StakkoEngine e = turned;
            bool reached = true;
            for (int step = 0; step < std::abs(dx) && reached; ++step) {
                const int32_t before = e.PieceX;
                dx < 0 ? e.MoveLeft() : e.MoveRight();
                reached = e.PieceX != before;
            }
            if (!reached) continue;
            e.HardDrop();
            e.LockPiece();
            const double score = Judge(e);
            if (!best || score > bestScore) {
                best = Placement{turned.CurShape, turned.PieceX + dx};
                bestScore = score;
            }
        }
    }
    return best;
}

}  // namespace velmora::soak
