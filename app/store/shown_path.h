#pragma once

#include <filesystem>
#include <string>

namespace velmora {

// A path as messages show it: the home folder ($HOME) written as "~", so the text stays short
// and reads as the player knows the place.
std::string ShownPath(const std::filesystem::path& path);

// The same over a given home folder (null or empty: none).
std::string ShownPath(const std::filesystem::path& path, const char* home);

}  // namespace velmora
