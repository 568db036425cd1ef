#include "app/window_policy/full_screen_choice.h"

namespace velmora {

FullScreenWay ChooseFullScreenWay(const FullScreenFacts& facts) {
    if (!facts.modesSwitch)
        return facts.desktopModeKnown ? FullScreenWay::Scaled : FullScreenWay::Refused;
    if (facts.exactModeOffered && facts.monitors <= 1) return FullScreenWay::SwitchMode;
    if (facts.desktopModeKnown) return FullScreenWay::Scaled;
    // A monitor whose current mode is unknown still takes a switch where it offers one.
    if (facts.exactModeOffered) return FullScreenWay::SwitchMode;
    return FullScreenWay::Refused;
}

}  // namespace velmora
