#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Breaks text into lines of at most width characters, at spaces where it can and inside a
// word longer than a line (a file path) where it must, so that a message box showing it
// fits the screen. Line breaks already in the text are kept; UTF-8 characters stay whole.
std::string WrapText(std::string_view text, size_t width);

}  // namespace velmora
