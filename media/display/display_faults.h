#pragma once

#include "media/display/dxdraw.h"

namespace velmora {

// Faults a test brings upon a display, which no real screen produces on demand.
class DisplayFaults {
  public:
    // Marks the visible and back surfaces lost, as when another program takes the screen.
    static void MarkSurfacesLost(TDXDraw& display);
    // While set, restoring lost surfaces fails.
    static void SetRestoreFailing(TDXDraw& display, bool failing);
};

}  // namespace velmora
