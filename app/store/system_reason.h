#pragma once

#include <string>

namespace velmora {

// Why the system refused a file operation (an errno value), in the player's language and in
// the game's own words: one word for a folder throughout, and no English where the C library
// has no translation of its own. An error the game does not expect of a file is named by the
// system's symbol for it (EXDEV).
std::string SystemReason(int error);

}  // namespace velmora
