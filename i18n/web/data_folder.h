#pragma once

#include <cstdlib>
#include <string>

namespace velmora {

// The folder holding the fonts/ and locale/ the program reads, with a closing slash: the
// page's preloaded data at the root of its file system, or where the node tool's own start
// names (VELMORA_DATA_FOLDER, beside the script), as node sees the real one.
inline std::string WebDataFolder() {
    const char* named = std::getenv("VELMORA_DATA_FOLDER");
    if (named == nullptr || named[0] == '\0') return "/";
    std::string folder = named;
    if (folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace velmora
