#pragma once

#include <cstdlib>

#include "app/window_policy/zoom_choice.h"

namespace velmora {

// The scale the player set for every toolkit of the session (GDK_SCALE, also read by SDL's
// neighbours): it comes before what the display server says. 0 when unset or no whole number.
inline int GdkScale() {
    const char* value = std::getenv("GDK_SCALE");
    return value == nullptr ? 0 : ScaleFromGdkScale(value);
}

}  // namespace velmora
