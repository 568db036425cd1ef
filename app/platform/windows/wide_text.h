/*
 * Converts between UTF-8 and UTF-16 with two calls each: the first, with no buffer, returns the
 * length needed, and the second fills a string of exactly that size.
 */
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace velmora {

// The game's texts are UTF-8; Windows' wide calls take and give UTF-16.

inline std::wstring Wide(std::string_view text) {
    // An empty input would make the sizing call return 0, which reads as failure.
    if (text.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    // Zero or less means the conversion failed, and the caller gets an empty string, the same as
    // for empty input.
    if (size <= 0) return {};
    // The length has no terminator because an explicit input length was passed. For example, "é"
    // (2 bytes) gives 1 unit.
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

inline std::string Narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                        nullptr, nullptr);
    return narrow;
}

}  // namespace velmora
