/*
 * Converts between the UTF-8 text the reader works on and UTF-16LE files that begin with the FF FE
 * mark. DecodeUtf16 turns each 16-bit unit into UTF-8. It joins a high surrogate followed by a low
 * one into one code point, and it writes any other unit, lone surrogates included, as a sequence
 * of its own. EncodeUtf16 prefixes the mark and goes the other way through Utf16Units, which
 * splits code points of 0x10000 and above into surrogate pairs.
 */
#include "app/store/utf16_text.h"

#include <cstdint>

#include "i18n/utf8_decode.h"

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

// Low byte first, as UTF-16LE orders them; the callers pass values below 0x10000.
void AppendUnit(std::string& out, uint32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

bool DecodeUtf16(std::string_view bytes, std::string& text) {
    // Without the mark, or with an odd byte count, the bytes are not taken as UTF-16 and `text` is
    // left untouched.
    if (!bytes.starts_with(Utf16Mark) || bytes.size() % 2 != 0) return false;
    text.clear();
    text.reserve(bytes.size() / 2);
    const auto unit = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    };
    for (size_t i = Utf16Mark.size(); i < bytes.size(); i += 2) {
        const uint32_t u = unit(i);
        // The i + 3 bound ensures a whole second unit follows, so a high surrogate in the last
        // unit is written alone. For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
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
        const Utf8Char c = DecodeUtf8At(text, i, keepSurrogates);
        const uint32_t cp = c.point;
        // Reverses the pairing: 0x1F600 - 0x10000 = 0xF600, whose top bits 0x3D give D83D and
        // whose low ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            AppendUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
            AppendUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
        i += c.length;
    }
    return out;
}

std::string EncodeUtf16(std::string_view text) {
    // Surrogates stand for themselves: DecodeUtf16 writes unpaired ones that way.
    return std::string(Utf16Mark) + Utf16Units(text, true);
}

}  // namespace velmora
