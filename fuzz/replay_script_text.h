#pragma once

// Splits fuzz input into script lines the way the replay reads them from a stream.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora::fuzz {

template <typename Visit>
void ForEachLine(const uint8_t* data, size_t size, Visit visit) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            visit(text.substr(start));
            return;
        }
        visit(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace velmora::fuzz
