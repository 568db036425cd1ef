#include "app/store/registry_text.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "app/store/utf16_text.h"

namespace velmora {
namespace {

constexpr std::string_view HostRootPrefix = "HKEY_CURRENT_USER\\";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16Mark = "\xFF\xFE";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view WithoutLeadingBackslash(std::string_view path) {
    if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    return path;
}

// A physical line without its line break (and, for the first line, without a UTF-8 byte
// order mark, which some editors put in front).
std::string_view Content(std::string_view raw, bool first) {
    if (!raw.empty() && raw.back() == '\n') raw.remove_suffix(1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (first && raw.starts_with(ByteOrderMark)) raw.remove_prefix(ByteOrderMark.size());
    return raw;
}

std::string_view LineBreak(std::string_view raw) {
    if (raw.ends_with("\r\n")) return "\r\n";
    if (raw.ends_with("\n")) return "\n";
    if (raw.ends_with("\r")) return "\r";
    return "";
}

// What may follow a value on its line: blanks, then nothing or a ';' comment.
bool IsValueTail(std::string_view rest) {
    rest = TrimBlanks(rest);
    return rest.empty() || rest.front() == ';';
}

// The path named by a section header line, or nothing when the line is no header.
std::optional<std::string_view> HeaderPath(std::string_view content) {
    content = TrimBlanks(content);
    if (content.size() < 2 || content.front() != '[' || content.back() != ']') return {};
    return content.substr(1, content.size() - 2);
}

bool NamesKey(std::string_view headerPath, std::string_view keyPath) {
    if (StartsWithIgnoreCase(headerPath, HostRootPrefix)) {
        headerPath.remove_prefix(HostRootPrefix.size());
    }
    return SameKeyPath(headerPath, keyPath);
}

// A quoted text starting at s[pos] == '"'; only \\ and \" are escapes. Moves pos past the
// closing quote.
bool ParseQuoted(std::string_view s, size_t& pos, std::string& out) {
    if (pos >= s.size() || s[pos] != '"') return false;
    out.clear();
    for (size_t i = pos + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        if (c == '\\') {
            if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) return false;
            out.push_back(s[++i]);
        } else {
            out.push_back(c);
        }
    }
    return false;
}

// The host store holds strings as UTF-16 with a terminator; the data size of a string value
// decides which error reading it as an integer gives. Bytes that are not UTF-8, and encoded
// surrogates, count as one replacement character each.
std::vector<uint8_t> Utf16WithTerminator(std::string_view s) {
    const std::string units = Utf16Units(s, false);
    std::vector<uint8_t> out(units.begin(), units.end());
    out.push_back(0);
    out.push_back(0);
    return out;
}

// Comma-separated byte pairs from `rest` on; a segment ending in a backslash (after a comma
// or before the first byte) goes on in the next physical line. Sets `used` to the number of
// physical lines taken, counting the first. Fails early on the first wrong character, so a
// file of broken continuations is still read in linear time.
bool ParseHexBytes(const std::vector<std::string_view>& physical, size_t first,
                   std::string_view rest, std::vector<uint8_t>& out, size_t& used) {
    enum { Start, AfterComma, AfterByte } state = Start;
    size_t line = first;
    std::string_view seg = rest;
    for (;;) {
        bool goesOn = false;
        for (size_t p = 0; p < seg.size() && !goesOn;) {
            const char c = seg[p];
            if (IsBlank(c)) {
                ++p;
            } else if (c == ';') {
                break;  // a comment ends the line
            } else if (c == '\\') {
                if (state == AfterByte || !TrimBlanks(seg.substr(p + 1)).empty()) return false;
                goesOn = true;
            } else if (c == ',') {
                if (state != AfterByte) return false;
                state = AfterComma;
                ++p;
            } else {
                const int hi = HexValue(c);
                const int lo = p + 1 < seg.size() ? HexValue(seg[p + 1]) : -1;
                if (state == AfterByte || hi < 0 || lo < 0) return false;
                out.push_back(static_cast<uint8_t>(hi * 16 + lo));
                state = AfterByte;
                p += 2;
            }
        }
        if (!goesOn) {
            if (state == AfterComma) return false;
            used = line - first + 1;
            return true;
        }
        if (++line >= physical.size()) return false;
        seg = Content(physical[line], false);
    }
}

// A value line (and, for bytes, its continuation lines) starting at physical[first]. For a
// one-line integer or string, `tail` is where the text after the value (blanks and a
// comment) starts in the line's content; npos when there is nothing to keep.
bool ParseValue(const std::vector<std::string_view>& physical, size_t first, RegistryValue& value,
                size_t& used, size_t& tail) {
    const std::string_view content = Content(physical[first], first == 0);
    tail = std::string_view::npos;
    size_t pos = 0;
    while (pos < content.size() && IsBlank(content[pos]))
        ++pos;
    if (!ParseQuoted(content, pos, value.name)) return false;
    while (pos < content.size() && IsBlank(content[pos]))
        ++pos;
    if (pos >= content.size() || content[pos] != '=') return false;
    ++pos;
    while (pos < content.size() && IsBlank(content[pos]))
        ++pos;
    std::string_view rest = content.substr(pos);
    used = 1;

    if (StartsWithIgnoreCase(rest, "dword:")) {
        // One to eight digits: editors write all eight, people often fewer.
        size_t at = 6;
        while (at < rest.size() && IsBlank(rest[at]))
            ++at;
        uint32_t v = 0;
        size_t digits = 0;
        while (at < rest.size() && HexValue(rest[at]) >= 0 && digits <= 8) {
            v = (v << 4) | static_cast<uint32_t>(HexValue(rest[at]));
            ++at;
            ++digits;
        }
        if (digits == 0 || digits > 8 || !IsValueTail(rest.substr(at))) return false;
        value.type = RegType::Dword;
        value.data = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                      static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
        tail = pos + at;
        return true;
    }
    if (!rest.empty() && rest.front() == '"') {
        std::string text;
        size_t end = 0;
        if (!ParseQuoted(rest, end, text) || !IsValueTail(rest.substr(end))) return false;
        value.type = RegType::String;
        value.data = Utf16WithTerminator(text);
        tail = pos + end;
        return true;
    }
    if (StartsWithIgnoreCase(rest, "hex:")) {
        value.type = RegType::Binary;
        rest.remove_prefix(4);
    } else if (StartsWithIgnoreCase(rest, "hex(")) {
        rest.remove_prefix(4);
        uint32_t type = 0;
        size_t n = 0;
        while (n < rest.size() && n < 9 && HexValue(rest[n]) >= 0) {
            type = (type << 4) | static_cast<uint32_t>(HexValue(rest[n]));
            ++n;
        }
        if (n == 0 || n > 8 || !rest.substr(n).starts_with("):")) return false;
        value.type = type;
        rest.remove_prefix(n + 2);
    } else {
        return false;
    }
    value.data.clear();
    return ParseHexBytes(physical, first, rest, value.data, used);
}

std::string Escaped(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

std::string DwordLine(std::string_view name, uint32_t value) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string line = "\"" + Escaped(name) + "\"=dword:";
    for (int shift = 28; shift >= 0; shift -= 4)
        line.push_back(Digits[(value >> shift) & 0xF]);
    return line;
}

}  // namespace

RegistryText RegistryText::Parse(std::span<const uint8_t> bytes, std::string_view keyPath) {
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                 keyPath);
}

RegistryText RegistryText::Parse(std::string_view bytes, std::string_view keyPath) {
    RegistryText doc;
    doc.keyPath_ = keyPath;
    std::string decoded;
    std::string_view text = bytes;
    // A byte-order mark makes the file UTF-16 for good, so that a rewrite never turns it into
    // something read another way; a broken last half unit stays as it is at the end.
    if (bytes.starts_with(Utf16Mark)) {
        if (bytes.size() % 2 != 0) doc.oddByte_ = std::string(bytes.substr(bytes.size() - 1));
        DecodeUtf16(bytes.substr(0, bytes.size() - doc.oddByte_.size()), decoded);
        doc.utf16_ = true;
        text = decoded;
    }

    // Lines end in LF, CRLF or a lone CR, as editors on every system write them.
    std::vector<std::string_view> physical;
    for (size_t start = 0; start < text.size();) {
        const size_t brk = text.find_first_of("\r\n", start);
        size_t end = text.size();
        if (brk != std::string_view::npos) {
            end = brk + 1;
            if (text[brk] == '\r' && end < text.size() && text[end] == '\n') ++end;
        }
        physical.push_back(text.substr(start, end - start));
        start = end;
    }

    bool inKey = true;  // lines before any header belong to the key the file stands for
    for (size_t i = 0; i < physical.size();) {
        const std::string_view content = Content(physical[i], i == 0);
        if (const auto path = HeaderPath(content)) {
            inKey = NamesKey(*path, keyPath);
            doc.lines_.push_back({std::string(physical[i]), {}, -1, inKey});
            ++i;
            continue;
        }
        RegistryValue value;
        size_t used = 0;
        size_t tail = std::string_view::npos;
        if (inKey && ParseValue(physical, i, value, used, tail)) {
            std::string raw;
            for (size_t k = i; k < i + used; ++k)
                raw += physical[k];
            std::string kept;
            if (tail != std::string_view::npos) kept = std::string(content.substr(tail));
            doc.values_.push_back(std::move(value));
            doc.lines_.push_back(
                {std::move(raw), std::move(kept), static_cast<int>(doc.values_.size() - 1), false});
            i += used;
            continue;
        }
        doc.lines_.push_back({std::string(physical[i]), {}, -1, false});
        ++i;
    }
    return doc;
}

const RegistryValue* RegistryText::Find(std::string_view name) const {
    for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
        if (EqualsIgnoreCase(it->name, name)) return &*it;
    }
    return nullptr;
}

std::string RegistryText::Newline() const {
    for (const Line& line : lines_) {
        const std::string_view brk = LineBreak(line.raw);
        if (!brk.empty()) return std::string(brk);
    }
    return "\n";
}

void RegistryText::EndLine(std::string& raw) const {
    if (!LineBreak(raw).empty()) return;
    raw += Newline();
}

void RegistryText::InsertAfter(size_t line, std::string raw, int value, bool ownHeader) {
    EndLine(lines_[line].raw);
    raw += LineBreak(lines_[line].raw);  // match the neighbour's line break
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(line) + 1,
                  Line{std::move(raw), {}, value, ownHeader});
}

void RegistryText::SetDword(std::string_view name, uint32_t value) {
    RegistryValue stored{std::string(name),
                         RegType::Dword,
                         {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)}};

    if (const RegistryValue* current = Find(name)) {
        const int index = static_cast<int>(current - values_.data());
        stored.name = current->name;  // keep the spelling found in the file
        for (Line& line : lines_) {
            if (line.value == index) {
                const bool marked = &line == &lines_.front() && line.raw.starts_with(ByteOrderMark);
                // A comment after the value stays with it.
                line.raw = std::string(marked ? ByteOrderMark : "") +
                           DwordLine(stored.name, value) + line.tail +
                           std::string(LineBreak(line.raw));
                break;
            }
        }
        values_[static_cast<size_t>(index)] = std::move(stored);
        return;
    }

    const std::string raw = DwordLine(name, value);
    values_.push_back(std::move(stored));
    const int index = static_cast<int>(values_.size() - 1);

    // After the key's last value, else right after its header, so the new line stays with
    // the key whatever other sections follow.
    std::optional<size_t> anchor;
    for (size_t i = lines_.size(); i-- > 0 && !anchor;) {
        if (lines_[i].value >= 0) anchor = i;
    }
    for (size_t i = lines_.size(); i-- > 0 && !anchor;) {
        if (lines_[i].ownHeader) anchor = i;
    }
    if (anchor) {
        InsertAfter(*anchor, raw, index, false);
        return;
    }
    const std::string newline = Newline();
    if (!lines_.empty()) EndLine(lines_.back().raw);
    std::string header = EmptyKeyText(keyPath_);
    header.pop_back();
    lines_.push_back({header + newline, {}, -1, true});
    lines_.push_back({raw + newline, {}, index, false});
}

int RegistryText::Remove(std::span<const std::string_view> names) {
    std::vector<Line> lines;
    std::vector<RegistryValue> values;
    lines.reserve(lines_.size());
    int removed = 0;
    // The line break of the last line taken out while nothing was kept before it.
    std::string_view leadingBreak;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (line.value < 0) {
            lines.push_back(std::move(line));
            continue;
        }
        RegistryValue& value = values_[static_cast<size_t>(line.value)];
        const bool named = std::any_of(names.begin(), names.end(), [&](std::string_view name) {
            return EqualsIgnoreCase(value.name, name);
        });
        if (!named) {
            values.push_back(std::move(value));
            line.value = static_cast<int>(values.size() - 1);
            lines.push_back(std::move(line));
            continue;
        }
        ++removed;
        if (i == 0 && line.raw.starts_with(ByteOrderMark)) {
            lines.push_back({std::string(ByteOrderMark), {}, -1, false});
        }
        if (lines.empty()) leadingBreak = LineBreak(line.raw);
    }
    // A line that becomes the first may begin with bytes that, at the start of a file, read as
    // a byte-order mark: the whole file would then be read as UTF-16, or the line's first
    // bytes dropped. The break of the line taken out stays, so the bytes keep their reading.
    if (!utf16_ && !leadingBreak.empty() && !lines.empty() &&
        (lines.front().raw.starts_with(Utf16Mark) ||
         lines.front().raw.starts_with(ByteOrderMark))) {
        lines.insert(lines.begin(), Line{std::string(leadingBreak), {}, -1, false});
    }
    lines_ = std::move(lines);
    values_ = std::move(values);
    return removed;
}

std::string RegistryText::Serialize() const {
    std::string out;
    for (const Line& line : lines_)
        out += line.raw;
    return utf16_ ? EncodeUtf16(out) + oddByte_ : out;
}

std::string RegistryText::EmptyKeyText(std::string_view keyPath) {
    return "[" + std::string(WithoutLeadingBackslash(keyPath)) + "]\n";
}

bool SameValueName(std::string_view a, std::string_view b) {
    return EqualsIgnoreCase(a, b);
}

bool SameKeyPath(std::string_view a, std::string_view b) {
    return EqualsIgnoreCase(WithoutLeadingBackslash(a), WithoutLeadingBackslash(b));
}

bool LooksLikeText(std::span<const uint8_t> bytes) {
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!raw.starts_with(Utf16Mark)) return raw.find('\0') == std::string_view::npos;
    std::string decoded;
    return DecodeUtf16(raw, decoded) && decoded.find('\0') == std::string::npos;
}

}  // namespace velmora
