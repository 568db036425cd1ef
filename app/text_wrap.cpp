#include "app/text_wrap.h"

#include <algorithm>

#include "i18n/utf8_decode.h"

namespace velmora {
namespace {

bool InRanges(uint32_t point, std::initializer_list<std::pair<uint32_t, uint32_t>> ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [point](const auto& range) {
        return point >= range.first && point <= range.second;
    });
}

bool IsHangul(uint32_t point) {
    return InRanges(point, {{0x1100, 0x115F}, {0x3130, 0x318F}, {0xAC00, 0xD7A3}});
}

// Characters of scripts written without spaces between words (Chinese, Japanese), and their
// punctuation: a line may break between any two of them.
bool BreaksAround(uint32_t point) {
    return InRanges(point, {{0x2E80, 0x303E},
                            {0x3041, 0x30FF},
                            {0x3190, 0x33FF},
                            {0x3400, 0x4DBF},
                            {0x4E00, 0x9FFF},
                            {0xF900, 0xFAFF},
                            {0xFE30, 0xFE4F},
                            {0xFF00, 0xFF60},
                            {0x20000, 0x3FFFD}});
}

bool Among(uint32_t point, std::u32string_view set) {
    return set.find(static_cast<char32_t>(point)) != std::u32string_view::npos;
}

// Marks no line may start with: closing brackets and quotes, the stops and commas, the small
// kana and the prolonged sound mark.
bool NoBreakBefore(uint32_t point) {
    return Among(point,
                 U")]},.:;!?%\u2019\u201D\u3001\u3002\u3009\u300B\u300D\u300F\u3011"
                 U"\u3015\u3017\u3019\u301F\u30FB\u30FC\u3005\u309D\u309E\u30FD\u30FE"
                 U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095"
                 U"\u3096\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE"
                 U"\u30F5\u30F6\uFF09\uFF3D\uFF5D\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF01"
                 U"\uFF05\u2014\u2026");
}

// Marks no line may end with: opening brackets and quotes.
bool NoBreakAfter(uint32_t point) {
    return Among(point,
                 U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018"
                 U"\u301D\uFF08\uFF3B\uFF5B");
}

// The no-break spaces and joiners: the characters on both sides stay on one line.
bool Glues(uint32_t point) {
    return Among(point, U"\u00A0\u2007\u202F\u2060\uFEFF");
}

// Appends one line of the text (no line break in it), wrapped.
void WrapLine(std::string_view line, size_t columns, std::string& out) {
    while (true) {
        // Walk the characters that fit, noting the last place the line may break.
        size_t at = 0;
        size_t used = 0;
        size_t breakAt = std::string_view::npos;  // where the next line starts
        size_t keepTo = 0;                        // where this line ends when it breaks there
        uint32_t previous = 0;
        bool fits = true;
        while (at < line.size()) {
            const Utf8Char c = DecodeUtf8At(line, at);
            const size_t width = static_cast<size_t>(CharacterColumns(c.point));
            if (at > 0 && c.point != ' ' && previous != ' ' && !Glues(previous) &&
                !Glues(c.point) && (BreaksAround(previous) || BreaksAround(c.point)) &&
                !NoBreakBefore(c.point) && !NoBreakAfter(previous)) {
                breakAt = at;
                keepTo = at;
            }
            if (c.point == ' ' && at > 0) {
                breakAt = at + 1;
                keepTo = at;
            }
            if (used + width > columns && c.point != ' ') {
                fits = false;
                break;
            }
            used += width;
            previous = c.point;
            at += c.length;
        }
        if (fits) {
            out.append(line);
            return;
        }
        if (breakAt == std::string_view::npos || keepTo == 0) {
            // A word longer than the line: cut it where the line is full (never before its
            // first character, so that every line takes something).
            if (at == 0) at = DecodeUtf8At(line, 0).length;
            breakAt = at;
            keepTo = at;
        }
        out.append(line.substr(0, keepTo));
        out.push_back('\n');
        line.remove_prefix(breakAt);
    }
}

}  // namespace

int CharacterColumns(uint32_t point) {
    if (InRanges(point, {{0x0300, 0x036F}, {0x200B, 0x200D}})) return 0;
    if (BreaksAround(point) || IsHangul(point) || InRanges(point, {{0xFFE0, 0xFFE6}})) return 2;
    return 1;
}

std::string WrapText(std::string_view text, size_t columns) {
    if (columns == 0) return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / columns + 1);
    while (true) {
        const size_t newline = text.find('\n');
        WrapLine(text.substr(0, newline), columns, out);
        if (newline == std::string_view::npos) return out;
        out.push_back('\n');
        text.remove_prefix(newline + 1);
    }
}

}  // namespace velmora
