#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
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

// Carries out a request that ends the program, writing to `out` and `err`; the settings
// file for a reset is `settingsFile`. Returns the exit status.
int AnswerCommandLine(const CommandLineRequest& request, std::ostream& out, std::ostream& err,
                      const std::filesystem::path& settingsFile);

// The program entry's hook, before any window or device starts: the exit status when the
// command line ends the program, nothing when the game should run.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);

}  // namespace velmora
