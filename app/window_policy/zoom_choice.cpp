/*
 * Picks the window's whole-number zoom. CountedBorders gives the frame to reserve,
 * LargestFittingZoom turns that frame and the usable area into a ceiling, and StartZoom and
 * SteppedZoom keep the chosen zoom under it. The desktop's scale is read from GDK_SCALE text or an
 * Xft.dpi line through WholeNumber, where 0 means no scale was found.
 */
#include "app/window_policy/zoom_choice.h"

#include <algorithm>

namespace velmora {
namespace {

// The room left for a window manager's frame before its size is known.
constexpr int UnknownFrameTop = 32;
constexpr int UnknownFrameSide = 4;

// A whole number at the start of the text (blanks skipped), else 0.
int WholeNumber(std::string_view text) {
    int value = 0;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const size_t start = i;
    // Reading stops once value reaches 1000, so it never passes 9999; for example, "123456" gives
    // 1234.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000) {
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    return i == start ? 0 : value;
}

}  // namespace

FrameBorders CountedBorders(FrameBorders known, bool shown) {
    // An unshown window gets at least the guessed frame on each side, so {0,0,0,0} becomes
    // {4,32,4,4}.
    if (shown) return known;
    return FrameBorders{
        std::max(known.left, UnknownFrameSide), std::max(known.top, UnknownFrameTop),
        std::max(known.right, UnknownFrameSide), std::max(known.bottom, UnknownFrameSide)};
}

int LargestFittingZoom(ScreenArea usable, FrameBorders borders, int clientW, int clientH) {
    // The search runs from MaxZoom downward, so the first fit is the largest. A 400x300 client
    // with borders {4,32,4,4} needs 1208x936 at zoom 3, which fits 1280x1000. Zoom 1 is returned
    // without any check.
    for (int zoom = MaxZoom; zoom > 1; --zoom) {
        if (clientW * zoom + borders.left + borders.right <= usable.w &&
            clientH * zoom + borders.top + borders.bottom <= usable.h) {
            return zoom;
        }
    }
    return 1;
}

int StartZoom(std::optional<int32_t> stored, int desktopScale, int largestFitting) {
    const int zoom = stored && *stored >= 1 && *stored <= MaxZoom ? *stored : desktopScale;
    // The upper bound max(largestFitting, 1) keeps the clamp range valid when largestFitting is
    // below 1. With stored 5, desktop 2 and largest 1, the result is 1.
    return std::clamp(zoom, 1, std::max(largestFitting, 1));
}

int SteppedZoom(int current, int step, int largestFitting) {
    const int zoom = current + step;
    if (zoom < 1 || zoom > MaxZoom) return current;
    // Only growth is checked against the fit. With current 3, largest 1 and step -1, the result is
    // 2.
    if (step > 0 && zoom > largestFitting) return current;
    return zoom;
}

int ScaleFromGdkScale(std::string_view value) {
    return WholeNumber(value);
}

int ScaleFromXResources(std::string_view resources) {
    constexpr std::string_view Name = "Xft.dpi:";
    while (!resources.empty()) {
        const size_t end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        // The first line that begins exactly with "Xft.dpi:" wins. Its number is divided by 96
        // rounding down, so 144 gives 1 and 192 gives 2.
        if (line.substr(0, Name.size()) == Name) return WholeNumber(line.substr(Name.size())) / 96;
    }
    return 0;
}

}  // namespace velmora
