#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/window_policy/window_geometry.h"

namespace velmora {

// The window's whole-number zoom: which sizes fit the desktop, which one to start with, and
// what the desktop says its scale is.

constexpr int MaxZoom = 3;

// The frame to count on: a window not shown yet has no frame known, so room is left for a
// usual one.
FrameBorders CountedBorders(FrameBorders known, bool shown);

// The largest zoom, 1 to MaxZoom, at which a client of clientW x clientH (at 1x) with the
// given frame fits the usable area; 1 when none larger does.
int LargestFittingZoom(ScreenArea usable, FrameBorders borders, int clientW, int clientH);

// The zoom at start: the stored one when it is 1 to MaxZoom, else the desktop's scale; never
// more than fits, never less than 1.
int StartZoom(std::optional<int32_t> stored, int desktopScale, int largestFitting);

// One step (Ctrl+Plus: +1, Ctrl+Minus: -1) from the current zoom; the current zoom where the
// step would leave 1 to MaxZoom, or grow past what fits.
int SteppedZoom(int current, int step, int largestFitting);

// The scale a GDK_SCALE value names: its whole number, else 0.
int ScaleFromGdkScale(std::string_view value);
// The scale an X resource database names with Xft.dpi (96 per step), else 0.
int ScaleFromXResources(std::string_view resources);

}  // namespace velmora
