#pragma once

#include <string>

namespace velmora {

// A face file as the system's font matching names it, and the style it really has.
struct FontFile {
    std::string Path;
    int Index = 0;
    bool IsBold = false;
    bool IsItalic = false;
};

}  // namespace velmora
