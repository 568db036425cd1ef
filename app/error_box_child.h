#pragma once

namespace velmora {

// When the program was started as its own error box ("velmora --error-box CAPTION TEXT",
// what the error box runs when the desktop has no dialog tool), shows SDL's box and returns
// the exit status: 0 when it was shown, 2 when it could not be. Otherwise returns -1.
int RunAsErrorBox(int argc, char** argv);

}  // namespace velmora
