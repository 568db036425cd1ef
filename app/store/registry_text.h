#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Value types, numbered as the host settings store numbers them.
namespace RegType {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t String = 1;
inline constexpr uint32_t ExpandString = 2;
inline constexpr uint32_t Binary = 3;
inline constexpr uint32_t Dword = 4;
}  // namespace RegType

// One value of the key as the host store would hold it.
struct RegistryValue {
    std::string name;  // escapes resolved, spelled as in the file
    uint32_t type = RegType::None;
    // Strings as UTF-16LE with their terminator, integers little-endian, raw bytes as they are.
    std::vector<uint8_t> data;

    bool operator==(const RegistryValue&) const = default;
};

// The settings file: one key written in registry-export syntax,
//
//   [Software\Korvelt\Velmora]
//   "HiScore"=dword:0000002a          32-bit integer, one to eight hex digits
//   "Name"="text"                     string; \\ and \" are the only escapes
//   "Blob"=hex:01,02                  raw bytes; hex(n): gives another type number;
//     a line of bytes may end in a backslash and go on in the next line
//
// A value may be followed by a ';' comment. Lines end in LF, CRLF or a lone CR, and the
// file may be UTF-8 or UTF-16LE with a byte-order mark (a registry editor's export); lines
// added keep the file's line ends and encoding.
//
// Lines before the first section header and lines under a header naming the key (with or
// without "HKEY_CURRENT_USER\", in any case) belong to the key; other sections do not.
// Every line is kept byte for byte: a line that is not a well-formed value (a comment, a
// truncated or garbled line, another section's content) is text the game does not know and
// comes out of Serialize() unchanged, so a rewrite touches only the values set through it.
// Parsing accepts any bytes and never fails.
class RegistryText {
  public:
    static RegistryText Parse(std::span<const uint8_t> bytes, std::string_view keyPath);
    static RegistryText Parse(std::string_view bytes, std::string_view keyPath);

    // The key's values in file order; a name may repeat, and the last one counts.
    const std::vector<RegistryValue>& Values() const { return values_; }
    // The value that counts for `name` (names match regardless of ASCII case), or nullptr.
    const RegistryValue* Find(std::string_view name) const;
    // Makes `name` a 32-bit integer: rewrites the line of the value that counts, or adds a
    // line to the key (and the key's header when the file has none).
    void SetDword(std::string_view name, uint32_t value);
    // The whole file; byte for byte the parsed input while nothing was set.
    std::string Serialize() const;

    // The contents of a freshly made key: its header line.
    static std::string EmptyKeyText(std::string_view keyPath);

  private:
    struct Line {
        std::string raw;   // with its line break(s)
        std::string tail;  // of a one-line value: what follows it (blanks, a comment)
        int value = -1;    // index into values_, or -1
        bool ownHeader = false;
    };
    std::string Newline() const;
    void EndLine(std::string& raw) const;
    void InsertAfter(size_t line, std::string raw, int value, bool ownHeader);

    std::string keyPath_;
    bool utf16_ = false;   // the file came as UTF-16LE with a byte-order mark
    std::string oddByte_;  // of such a file, a last byte that makes no whole unit
    std::vector<Line> lines_;
    std::vector<RegistryValue> values_;
};

// Value names and key paths match regardless of ASCII case; a key path's leading backslash
// is optional.
bool SameValueName(std::string_view a, std::string_view b);
bool SameKeyPath(std::string_view a, std::string_view b);

// Whether bytes can be a settings file at all: a text file, UTF-8 or UTF-16LE with its
// byte-order mark, holds no NUL character.
bool LooksLikeText(std::span<const uint8_t> bytes);

}  // namespace velmora
