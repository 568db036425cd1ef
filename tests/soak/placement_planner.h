#pragma once

#include <cstdint>
#include <optional>

#include "engine/stakko_engine.h"

namespace velmora::soak {

// Where the falling piece should go: the matrix it should have and the column it should
// stand at before it is dropped.
struct Placement {
    Shape shape{};
    int32_t x = 0;
};

// The best place for the falling piece as a steady player would pick it: every number of
// clockwise turns from where the piece stands, then every column it can slide to, dropped and
// judged by the rows it completes, the height it leaves, holes and ruggedness. Nothing when
// no move is possible at all.
std::optional<Placement> PlanPlacement(const StakkoEngine& engine);

}  // namespace velmora::soak
