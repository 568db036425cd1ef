#include "media/display/code_points.h"

#include "i18n/utf8_decode.h"

namespace velmora {

std::vector<uint32_t> CodePoints(std::string_view utf8) {
    std::vector<uint32_t> points;
    for (size_t i = 0; i < utf8.size();) {
        const Utf8Char c = DecodeUtf8At(utf8, i);
        points.push_back(c.point);
        i += c.length;
    }
    return points;
}

}  // namespace velmora
