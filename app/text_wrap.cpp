#include "app/text_wrap.h"

namespace velmora {
namespace {

bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Appends one line of the text (no line break in it), wrapped.
void WrapLine(std::string_view line, size_t width, std::string& out) {
    while (true) {
        // Find where the first width characters end.
        size_t end = 0;
        size_t chars = 0;
        while (end < line.size() && chars < width) {
            ++end;
            while (end < line.size() && Continuation(line[end]))
                ++end;
            ++chars;
        }
        if (end == line.size()) {
            out.append(line);
            return;
        }
        // Break at the last space that still fits, else inside the word.
        size_t cut = line.substr(0, end + 1).rfind(' ');
        if (cut == std::string_view::npos || cut == 0) {
            out.append(line.substr(0, end));
            line.remove_prefix(end);
        } else {
            out.append(line.substr(0, cut));
            line.remove_prefix(cut + 1);
        }
        out.push_back('\n');
    }
}

}  // namespace

std::string WrapText(std::string_view text, size_t width) {
    std::string out;
    out.reserve(text.size() + text.size() / (width == 0 ? 1 : width) + 1);
    if (width == 0) return std::string(text);
    while (true) {
        const size_t newline = text.find('\n');
        WrapLine(text.substr(0, newline), width, out);
        if (newline == std::string_view::npos) return out;
        out.push_back('\n');
        text.remove_prefix(newline + 1);
    }
}

}  // namespace velmora
