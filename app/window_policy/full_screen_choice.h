#pragma once

namespace velmora {

// How the game goes full screen on the desktop it finds.
enum class FullScreenWay {
    Refused,     // nothing to go to: the window keeps its frame and the error is shown
    SwitchMode,  // the screen switched to an 800 x 600 mode
    Scaled,      // the desktop's own mode kept, the frame scaled to fit on black
};

struct FullScreenFacts {
    bool exactModeOffered = false;  // the window's monitor offers an 800 x 600 mode
    bool desktopModeKnown = false;  // the monitor's current mode can be had
    int monitors = 1;
    // The desktop really switches the monitor to a listed mode (a Wayland compositor lists
    // modes it only fakes by stretching the window, which loses the 4:3 shape).
    bool modesSwitch = true;
};

// On a desktop of several monitors a mode switch is left alone: switching one monitor (and
// back) re-arranges the others' shared screen, and drivers have turned a monitor off or
// switched the wrong one doing it. The scaled way changes nothing on any monitor.
FullScreenWay ChooseFullScreenWay(const FullScreenFacts& facts);

}  // namespace velmora
