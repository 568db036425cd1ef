#include "app/store/utf16_text.h"

#include <cstdint>

namespace velmora {
namespace {

constexpr std::string_view Utf16Mark = "\xFF\xFE";

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void AppendUnit(std::string& out, uint32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

bool DecodeUtf16(std::string_view bytes, std::string& text) {
    if (!bytes.starts_with(Utf16Mark) || bytes.size() % 2 != 0) return false;
    text.clear();
    text.reserve(bytes.size() / 2);
    const auto unit = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    };
    for (size_t i = Utf16Mark.size(); i < bytes.size(); i += 2) {
        const uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(text, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(text, u);
    }
    return true;
}

std::string Utf16Units(std::string_view text, bool keepSurrogates) {
    std::string out;
    out.reserve(2 * text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<uint8_t>(text[i]);
        size_t extra = 0;
        uint32_t cp = b0;
        uint32_t least = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1, cp = b0 & 0x1Fu, least = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2, cp = b0 & 0x0Fu, least = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3, cp = b0 & 0x07u, least = 0x10000;
        }
        bool valid = b0 < 0x80 || extra > 0;
        for (size_t k = 1; valid && k <= extra; ++k) {
            valid = i + k < text.size() && (static_cast<uint8_t>(text[i + k]) & 0xC0) == 0x80;
            if (valid) cp = (cp << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3Fu);
        }
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        valid = valid && cp >= least && cp <= 0x10FFFF && (keepSurrogates || !surrogate);
        if (!valid) {
            cp = 0xFFFD;
            extra = 0;
        }
        if (cp >= 0x10000) {
            AppendUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
            AppendUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
        i += 1 + extra;
    }
    return out;
}

std::string EncodeUtf16(std::string_view text) {
    // Surrogates stand for themselves: DecodeUtf16 writes unpaired ones that way.
    return std::string(Utf16Mark) + Utf16Units(text, true);
}

}  // namespace velmora
