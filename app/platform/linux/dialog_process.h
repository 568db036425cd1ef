#pragma once

#include <string>
#include <vector>

namespace velmora {

enum class DialogOutcome {
    Dismissed,    // the player closed it
    Failed,       // the tool is missing or could not show itself
    Interrupted,  // the program was asked to end (SIGTERM, SIGINT, a hang-up): box closed
};

// Runs a dialog tool (full path first) as a child and waits until it ends. The child never
// outlives the program, even one killed with SIGKILL, and a quit request (the SDL_QUIT a
// signal leaves behind) closes it at once, so a box never keeps a signalled program alive.
// The tool's own chatter (toolkit warnings) is dropped.
DialogOutcome RunDialog(const std::vector<std::string>& argv);

// The full path of an executable on PATH, or "" when there is none.
std::string FindOnPath(const std::string& name);

}  // namespace velmora
