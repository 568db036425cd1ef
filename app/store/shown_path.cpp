/*
 * Shortens a path for messages by replacing a home-folder prefix with "~", matching only whole
 * path components.
 */
#include "app/store/shown_path.h"

#include <cstdlib>
#include <string_view>

namespace velmora {

std::string ShownPath(const std::filesystem::path& path, const char* home) {
    const std::string text = path.string();
    if (home == nullptr || home[0] != '/') return text;
    std::string_view prefix(home);
    // Trailing slashes are dropped, so "/home/u/" still matches "/home/u/x". A home of "/" is
    // refused, since every path would start with "~".
    while (prefix.size() > 1 && prefix.back() == '/')
        prefix.remove_suffix(1);
    if (prefix == "/") return text;
    if (text == prefix) return "~";
    // The separator check keeps "/home/u" from matching "/home/user".
    if (text.size() > prefix.size() && text.starts_with(prefix) && text[prefix.size()] == '/') {
        return "~" + text.substr(prefix.size());
    }
    return text;
}

std::string ShownPath(const std::filesystem::path& path) {
    return ShownPath(path, std::getenv("HOME"));
}

}  // namespace velmora
