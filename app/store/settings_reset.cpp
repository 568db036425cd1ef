#include "app/store/settings_reset.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/store/file_registry.h"
#include "app/store/locked_file.h"
#include "app/store/registry_text.h"
#include "app/store/settings_key.h"

namespace velmora {
namespace {

constexpr std::string_view HostRootPrefix = "HKEY_CURRENT_USER\\";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16Mark = "\xFF\xFE";

// "Zoom" is the window zoom's value; it is spelled here so that a reset also removes it
// where a build that stores it has run.
constexpr std::array<std::string_view, 5> GameValues = {HiScoreValue, SoundValue, WinLeftValue,
                                                        WinTopValue, "Zoom"};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Physical lines with their breaks; a break is LF, CR LF or a lone CR, as registry editors
// accept all three.
std::vector<std::string_view> PhysicalLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(text.substr(start, i + 1 - start));
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string_view Content(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// Whether a header line names the key (with or without the host's root, in any case); empty
// when the line is no header.
std::optional<bool> HeaderNamesKey(std::string_view content, std::string_view keyPath) {
    content = TrimBlanks(content);
    if (content.size() < 2 || content.front() != '[' || content.back() != ']') return {};
    std::string_view path = content.substr(1, content.size() - 2);
    if (path.size() >= HostRootPrefix.size() &&
        SameValueName(path.substr(0, HostRootPrefix.size()), HostRootPrefix)) {
        path.remove_prefix(HostRootPrefix.size());
    }
    return SameKeyPath(path, keyPath);
}

// The name a value line assigns (`"name" =` with \\ and \" escapes), and in `rest` what
// follows the equals sign; empty when the line assigns nothing.
std::optional<std::string> AssignedName(std::string_view content, std::string_view& rest) {
    content = TrimBlanks(content);
    if (content.empty() || content.front() != '"') return {};
    std::string name;
    size_t i = 1;
    for (; i < content.size() && content[i] != '"'; ++i) {
        if (content[i] == '\\' && i + 1 < content.size()) ++i;
        name.push_back(content[i]);
    }
    if (i >= content.size()) return {};
    rest = TrimBlanks(content.substr(i + 1));
    if (rest.empty() || rest.front() != '=') return {};
    rest = TrimBlanks(rest.substr(1));
    return name;
}

// Whether a segment of a byte list goes on in the next line: it ends in a backslash that
// follows a comma or the list's start.
bool GoesOn(std::string_view segment) {
    segment = TrimBlanks(segment);
    if (segment.empty() || segment.back() != '\\') return false;
    segment = TrimBlanks(segment.substr(0, segment.size() - 1));
    return segment.empty() || segment.back() == ',' || segment.back() == ':';
}

bool IsByteList(std::string_view data) {
    return data.size() >= 3 && SameValueName(data.substr(0, 3), "hex");
}

std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::span<const std::string_view> GameSettingsValues() {
    return GameValues;
}

std::string WithoutValues(std::string_view text, std::string_view keyPath,
                          std::span<const std::string_view> names, int& removed) {
    removed = 0;
    const std::vector<std::string_view> lines = PhysicalLines(text);
    std::string out;
    out.reserve(text.size());
    bool inKey = true;  // lines before any header belong to the key the file stands for
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view content = Content(lines[i]);
        const bool marked = i == 0 && content.starts_with(ByteOrderMark);
        if (marked) content.remove_prefix(ByteOrderMark.size());
        if (const auto ours = HeaderNamesKey(content, keyPath)) {
            inKey = *ours;
            out += lines[i];
            continue;
        }
        std::string_view data;
        const std::optional<std::string> name = inKey ? AssignedName(content, data) : std::nullopt;
        bool known = false;
        for (std::string_view n : names)
            known = known || (name && SameValueName(*name, n));
        if (!known) {
            out += lines[i];
            continue;
        }
        ++removed;
        if (marked) out += ByteOrderMark;
        if (IsByteList(data) && GoesOn(data)) {
            while (i + 1 < lines.size() && GoesOn(Content(lines[++i]))) {
            }
        }
    }
    return out;
}

SettingsResetResult ResetSettings(const std::filesystem::path& file) {
    SettingsResetResult result;
    if (file.empty()) {
        result.status = SettingsResetResult::Status::NothingStored;
        result.message = "No home folder is known, so no settings are stored.";
        return result;
    }
    const std::string name = "'" + file.string() + "'";
    bool read = false;  // the rewrite saw the file (a file over the limit is not read)
    bool notText = false;
    bool utf16 = false;
    std::string failure;
    const UpdateStatus status = UpdateFileLocked(
        file, SettingsFileLimit,
        [&](std::string_view current) -> std::optional<std::string> {
            read = true;
            if (current.starts_with(Utf16Mark)) {
                utf16 = true;
                return std::nullopt;
            }
            if (!LooksLikeText(Bytes(current))) {
                notText = true;
                return std::nullopt;
            }
            std::string rest = WithoutValues(current, SettingsKey, GameValues, result.removed);
            if (result.removed == 0) return std::nullopt;
            return rest;
        },
        failure);
    switch (status) {
        case UpdateStatus::Written:
            result.status = SettingsResetResult::Status::Removed;
            result.message = "The stored settings were removed from " + name + ".";
            break;
        case UpdateStatus::Missing:
            result.status = SettingsResetResult::Status::NothingStored;
            result.message = "No settings are stored: " + name + " does not exist.";
            break;
        case UpdateStatus::Refused:
            if (!read) {
                result.message =
                    "The settings file " + name + " is too large to be one; left alone.";
            } else if (utf16) {
                result.message = "The settings file " + name +
                                 " is a UTF-16 registry export, which a reset leaves alone.";
            } else if (notText) {
                result.message = "The settings file " + name + " is not a text file; left alone.";
            } else {
                result.status = SettingsResetResult::Status::NothingStored;
                result.message = "No settings are stored in " + name + ".";
            }
            break;
        default:  // the system refused, or the lock stayed taken
            result.message = "The settings file " + name + " cannot be rewritten (" + failure +
                             "); left as it was.";
            break;
    }
    return result;
}

}  // namespace velmora
