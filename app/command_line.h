#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// What the command line asks for. The game takes no operands; options follow the GNU
// conventions (--help and --version answer and end the program before anything starts).
enum class CommandLineAction {
    RunGame,        // no option: the game as it always starts
    ShowHelp,       // -h, --help: the usage on standard output, exit 0
    ShowVersion,    // --version: "velmora VERSION" on standard output, exit 0
    ResetSettings,  // --reset-settings: remove the stored values, exit 0
    Refuse,         // anything else: one line of complaint and a hint on stderr, exit 2
};

struct CommandLineRequest {
    CommandLineAction action = CommandLineAction::RunGame;
    std::string complaint;  // for Refuse: what was wrong, without the program's name
};

// Reads the arguments after the program's name, in order: the first --help or --version,
// or the first argument that is no option of ours, decides at once, so "--help --bogus"
// helps and "--bogus --help" is refused; --reset-settings acts only when nothing else
// decided. "--" ends the options (and, since the game takes no operands, anything after it
// is refused).
CommandLineRequest ParseCommandLine(std::span<const std::string_view> args);

// The usage --help prints.
std::string_view UsageText();

// What answering a request prints and returns.
struct CommandLineAnswer {
    int status = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
    // Help and version are nothing but their text: when it cannot be written, they failed.
    bool failsUnwritten = false;
};

// Carries out a request that ends the program; the settings file for a reset is
// `settingsFile`.
CommandLineAnswer AnswerCommandLine(const CommandLineRequest& request,
                                    const std::filesystem::path& settingsFile);

// The program entry's hook, before any window or device starts: the exit status when the
// command line ends the program, nothing when the game should run.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);

}  // namespace velmora
