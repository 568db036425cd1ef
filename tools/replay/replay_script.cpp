#include "tools/replay/replay_script.h"

#include <charconv>
#include <limits>
#include <optional>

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

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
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
