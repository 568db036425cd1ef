#pragma once

#include <string>
#include <string_view>

#include "media/display/font_file.h"

namespace velmora {

// The face file the system's font matching offers for a family and style, for texts in a
// language (as the catalogues name it: "ja", "zh_CN"): the nearest one, so a family the system
// lacks gets the one substituted for it, and the one the system chooses for that language.
// Path is empty when there is none.
FontFile MatchFace(const std::string& family, bool bold, bool italic, std::string_view language);

// The face file drawn with where the matching offers none that opens.
std::string LastResortFile(bool bold);

}  // namespace velmora
