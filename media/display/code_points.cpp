#include "media/display/code_points.h"

namespace velmora {

std::vector<uint32_t> CodePoints(std::string_view utf8) {
    std::vector<uint32_t> points;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        int extra = 0;
        uint32_t point = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3;
            point = lead & 0x07u;
        } else if (lead >= 0xE0) {
            extra = 2;
            point = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            extra = 1;
            point = lead & 0x1Fu;
        } else if (lead >= 0x80) {
            extra = -1;
        }
        ++i;
        for (int k = 0; k < extra; ++k, ++i) {
            if (i >= utf8.size() || (static_cast<uint8_t>(utf8[i]) & 0xC0u) != 0x80u) {
                extra = -1;
                break;
            }
            point = (point << 6) | (static_cast<uint8_t>(utf8[i]) & 0x3Fu);
        }
        points.push_back(extra < 0 ? 0xFFFDu : point);
    }
    return points;
}

}  // namespace velmora
