#include "tools/replay/replay_script.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "i18n/utf8_decode.h"

namespace velmora::replay {
namespace {

std::vector<std::string_view> SplitTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
    Int value{};
    if (text.empty() || text.front() == '+') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The virtual-key code of a key name, or 0.
uint16_t KeyCode(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return vk::Letter(name[0]);
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return static_cast<uint16_t>(vk::Digit0 + (name[0] - '0'));
    }
    if (name.size() >= 2 && name[0] == 'F') {
        const auto n = ParseInteger<int>(name.substr(1));
        if (n && *n >= 1 && *n <= 12 && name[1] != '0') return vk::Function(*n);
        return 0;
    }
    struct Named {
        std::string_view name;
        uint16_t code;
    };
    static constexpr Named names[] = {
        {"Enter", vk::Return}, {"Space", vk::Space}, {"Escape", vk::Escape}, {"Left", vk::Left},
        {"Right", vk::Right},  {"Up", vk::Up},       {"Down", vk::Down},     {"Shift", vk::Shift},
        {"Ctrl", vk::Control}, {"Alt", vk::Menu},
    };
    for (const Named& n : names) {
        if (n.name == name) return n.code;
    }
    return 0;
}

std::optional<InputState> HoldState(std::string_view name) {
    if (name == "Up") return InputUp;
    if (name == "Down") return InputDown;
    if (name == "Left") return InputLeft;
    if (name == "Right") return InputRight;
    if (name == "Button1") return InputButton1;
    return std::nullopt;
}

// Longest token text an error quotes, escapes and the mark of a cut included.
constexpr size_t QuotedLimit = 40;

// The length of the UTF-8 sequence at text[i] when it is a whole, shortest-form character
// that is no control character; 0 otherwise.
size_t PrintableCharacter(std::string_view text, size_t i) {
    const Utf8Char c = DecodeUtf8At(text, i);
    if (!c.valid) return 0;
    // C1 controls reach terminals too.
    const bool control = c.point < 0x20 || (c.point >= 0x7F && c.point <= 0x9F);
    return control ? 0 : c.length;
}

// A token as an error shows it: in quotes, control bytes and bytes that are no text escaped
// (\xNN), and cut to QuotedLimit characters, so a hostile script can neither flood the
// terminal nor drive it.
std::string Quoted(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    static constexpr std::string_view Cut = "...";
    // The pieces as shown, until they no longer fit the limit whole.
    std::string shown;
    std::vector<size_t> ends;  // where each piece ends in `shown`
    size_t i = 0;
    while (i < text.size() && ends.size() <= QuotedLimit) {
        const size_t length = PrintableCharacter(text, i);
        if (text[i] == '\\') {
            shown += "\\\\";
            ends.push_back(shown.size());
            ends.push_back(shown.size());  // two characters
        } else if (length > 0) {
            shown.append(text.substr(i, length));
            ends.push_back(shown.size());
        } else {
            const auto b = static_cast<uint8_t>(text[i]);
            shown += {'\\', 'x', Hex[b >> 4], Hex[b & 0xF]};
            for (int k = 0; k < 4; ++k)
                ends.push_back(shown.size());
        }
        i += std::max<size_t>(length, 1);
    }
    if (i < text.size() || ends.size() > QuotedLimit) {
        // Cut at a piece's end, with room for the mark.
        size_t keep = QuotedLimit - Cut.size();
        while (keep > 0 && ends[keep - 1] == (keep < ends.size() ? ends[keep] : 0))
            --keep;
        shown.resize(keep == 0 ? 0 : ends[keep - 1]);
        shown += Cut;
    }
    return "'" + shown + "'";
}

}  // namespace

std::string ParseScriptLine(std::string_view line, ScriptCommand& command) {
    command = ScriptCommand{};
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> tokens = SplitTokens(line);
    if (tokens.empty() || tokens.front().front() == '#') return {};

    const std::string_view verb = tokens.front();
    const size_t argc = tokens.size() - 1;

    if (verb == "kinds") {
        if (argc == 0) return "kinds needs at least one kind";
        command.kind = ScriptCommand::Kind::Kinds;
        for (size_t i = 1; i < tokens.size(); ++i) {
            const auto kind = ParseInteger<int>(tokens[i]);
            if (!kind || *kind < 1 || *kind > 7) {
                return "bad kind " + Quoted(tokens[i]) + " (expected 1 to 7)";
            }
            command.kinds.push_back(static_cast<uint8_t>(*kind));
        }
        return {};
    }
    if (verb == "hiscore") {
        if (argc != 1) return "hiscore needs exactly one number";
        const auto value = ParseInteger<int32_t>(tokens[1]);
        if (!value) return "bad high score " + Quoted(tokens[1]);
        command.kind = ScriptCommand::Kind::HiScore;
        command.value = *value;
        return {};
    }
    if (verb == "key") {
        if (argc == 0) return "key needs a key name";
        command.key = KeyCode(tokens[1]);
        if (command.key == 0) return "unknown key " + Quoted(tokens[1]);
        for (size_t i = 2; i < tokens.size(); ++i) {
            bool* flag = tokens[i] == "ctrl"    ? &command.shift.ctrl
                         : tokens[i] == "alt"   ? &command.shift.alt
                         : tokens[i] == "shift" ? &command.shift.shift
                                                : nullptr;
            if (flag == nullptr) return "unknown modifier " + Quoted(tokens[i]);
            if (*flag) return "modifier " + Quoted(tokens[i]) + " given twice";
            *flag = true;
        }
        // A modifier key pressed alone is itself held while it goes down.
        if (command.key == vk::Shift) command.shift.shift = true;
        if (command.key == vk::Control) command.shift.ctrl = true;
        if (command.key == vk::Menu) command.shift.alt = true;
        command.kind = ScriptCommand::Kind::Key;
        return {};
    }
    if (verb == "hold") {
        command.kind = ScriptCommand::Kind::Hold;
        for (size_t i = 1; i < tokens.size(); ++i) {
            const auto state = HoldState(tokens[i]);
            if (!state) return "unknown input state " + Quoted(tokens[i]);
            command.held.set(*state);
        }
        return {};
    }
    if (verb == "tick") {
        if (argc > 1) return "tick takes at most one count";
        command.kind = ScriptCommand::Kind::Tick;
        if (argc == 1) {
            const auto count = ParseInteger<uint64_t>(tokens[1]);
            if (!count || tokens[1].front() == '-') return "bad tick count " + Quoted(tokens[1]);
            command.ticks = *count;
        }
        return {};
    }
    if (verb == "dump") {
        if (argc != 1) return "dump needs exactly one path";
        command.kind = ScriptCommand::Kind::Dump;
        command.path = std::string(tokens[1]);
        return {};
    }
    return "unknown command " + Quoted(verb);
}

}  // namespace velmora::replay
