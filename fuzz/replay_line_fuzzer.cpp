// The replay script's line reader on any text: every line is either refused with a reason or
// read into a command whose fields are what the command needs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/replay_script_text.h"
#include "tools/replay/replay_script.h"

using velmora::fuzz::Check;
using velmora::replay::ScriptCommand;

namespace {

bool BlankOrComment(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return true;
    if (line[first] == '#') return true;
    return line.substr(first) == "\r";
}

void CheckLine(std::string_view line) {
    ScriptCommand command;
    // Start from a used command: the reader must clear what an earlier line left.
    command.kinds = {9, 9};
    command.path = "left over";
    const std::string problem = velmora::replay::ParseScriptLine(line, command);
    if (!problem.empty()) {
        Check(problem.find('\n') == std::string::npos, "a reason is one line");
        return;
    }
    Check((command.kind == ScriptCommand::Kind::None) == BlankOrComment(line),
          "only blank and comment lines are no command");
    Check(command.kind == ScriptCommand::Kind::Kinds || command.kinds.empty(),
          "kinds only for a kinds command");
    Check(command.kind == ScriptCommand::Kind::Dump || command.path.empty(),
          "a path only for a dump command");
    switch (command.kind) {
        case ScriptCommand::Kind::Kinds:
            Check(!command.kinds.empty(), "a kinds command queues a kind");
            for (uint8_t kind : command.kinds)
                Check(kind >= 1 && kind <= 7, "kinds are 1 to 7");
            break;
        case ScriptCommand::Kind::Key:
            Check(command.key != 0, "a key command names a key");
            break;
        case ScriptCommand::Kind::Hold:
            Check((command.held >> 5).none(), "only the five scripted states are held");
            break;
        case ScriptCommand::Kind::Dump:
            Check(!command.path.empty() && command.path.find_first_of(" \t") == std::string::npos,
                  "a dump path is one token");
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    velmora::fuzz::ForEachLine(data, size, CheckLine);
    return 0;
}
