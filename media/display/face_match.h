#pragma once

#include <string>

#include "media/display/font_file.h"

namespace velmora {

// The face file the system's font matching offers for a family and style: the nearest one, so
// a family the system lacks gets the one substituted for it. Path is empty when there is none.
FontFile MatchFace(const std::string& family, bool bold, bool italic);

// The face file drawn with where the matching offers none that opens.
std::string LastResortFile(bool bold);

}  // namespace velmora
