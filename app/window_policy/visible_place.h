#pragma once

#include <optional>
#include <span>

#include "app/window_policy/window_geometry.h"

namespace velmora {

// Where a window whose outer frame is stored at (left, top) comes back, given its outer size
// and the monitors' usable areas. A place on no monitor gives nothing (the system's default
// place serves better); a place that shows too little of the window (its title bar off the
// monitor, or less than most of its width on it) is moved onto the monitor it overlaps most,
// as little as that takes; any other place is kept as it is.
std::optional<ScreenArea> VisiblePlace(int left, int top, int width, int height,
                                       std::span<const ScreenArea> monitors);

}  // namespace velmora
