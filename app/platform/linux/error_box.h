#pragma once

#include <string>

namespace velmora {

// The error box on a Linux desktop: zenity's or kdialog's when one is installed, else SDL's,
// each in a child process of its own, so that a signal can close it and it never outlives
// the program. It waits until the player dismisses it.
void ShowErrorBoxWithTools(const std::string& caption, const std::string& text);

// When the program was started as its own error box ("velmora --error-box CAPTION TEXT",
// what the error box runs when the desktop has no dialog tool), shows SDL's box and returns
// the exit status: 0 when it was shown, 2 when it could not be. Otherwise returns -1.
int RunAsErrorBox(int argc, char** argv);

}  // namespace velmora
