/*
 * Turns the program's arguments into one action and carries it out when that action ends the
 * program. ParseCommandLine reduces the arguments to a CommandLineRequest. The first
 * AnswerCommandLine turns a request into an exit status and the text for each stream. The
 * argc/argv overload chains the two, writes that text and returns the status, or nothing when the
 * game should run. Refusals are built from translated templates by putting the argument where
 * their first %s stands.
 */
#include "app/command_line.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/store/reason_text.h"
#include "app/store/settings_file_path.h"
#include "app/store/settings_reset.h"
#include "i18n/translate.h"

namespace velmora {
namespace {

constexpr std::string_view ProgramName = "velmora";

// One block, so that it can be translated as a whole.
constexpr std::string_view Usage = TrNoop(
    // TRANSLATORS: keep the options as they are and their descriptions in one column, lines
    // under 80 characters.
    "Usage: velmora [OPTION]\n"
    "A falling-block puzzle: every removed row uncovers part of a photograph.\n"
    "\n"
    "  -h, --help          show this help and exit\n"
    "      --version       show the version and exit\n"
    "      --reset-settings\n"
    "                      forget the high score, the sound choice, the window\n"
    "                      position and the zoom, and exit; other lines of the\n"
    "                      settings file are kept\n"
    "\n"
    "With no option the game starts. The settings file is\n"
    "$XDG_CONFIG_HOME/Korvelt/Velmora.reg, or ~/.config/Korvelt/Velmora.reg when\n"
    "XDG_CONFIG_HOME is unset. The keys are listed in velmora(6).\n");

constexpr std::string_view HelpHint = TrNoop("Try 'velmora --help' for more information.");

// The complaints, each with one %s for the argument, so that a translation may put it
// where its grammar wants it.
constexpr std::string_view UnexpectedArgument = TrNoop("unexpected argument '%s'");
constexpr std::string_view UnknownOption = TrNoop("unknown option '%s'");
constexpr std::string_view OptionTakesNoValue = TrNoop("option '%s' takes no value");

// Only the first %s is replaced; a translation without one yields the complaint with no argument
// in it.
CommandLineRequest Refusal(std::string_view complaint, std::string_view argument) {
    std::string text(Tr(complaint.data()));
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, argument);
    return {CommandLineAction::Refuse, std::move(text)};
}

}  // namespace

// Example: "--reset-settings --version" returns ShowVersion, since --reset-settings only sets a
// flag and the loop goes on; "--help=x" is refused, naming just "--help".
CommandLineRequest ParseCommandLine(std::span<const std::string_view> args) {
    bool reset = false;
    bool optionsEnded = false;
    for (std::string_view arg : args) {
        // Anything after "--", an empty argument, a lone "-" or a word not starting with '-'
        // counts as an operand, which the game never takes.
        if (optionsEnded || arg.empty() || arg == "-" || arg.front() != '-') {
            return Refusal(UnexpectedArgument, arg);
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            return {CommandLineAction::ShowHelp, {}};
        } else if (arg == "--version") {
            return {CommandLineAction::ShowVersion, {}};
        } else if (arg == "--reset-settings") {
            reset = true;
        } else if (const size_t eq = arg.find('=');
                   arg.starts_with("--") && eq != std::string_view::npos &&
                   (arg.substr(0, eq) == "--help" || arg.substr(0, eq) == "--version" ||
                    arg.substr(0, eq) == "--reset-settings")) {
            // Reached only for the three known long options given a value; the complaint names the
            // option without its value, while any other "--name=value" falls through as unknown
            // with its whole text.
            return Refusal(OptionTakesNoValue, arg.substr(0, eq));
        } else {
            return Refusal(UnknownOption, arg);
        }
    }
    // With no arguments at all, or only "--", the game runs.
    return {reset ? CommandLineAction::ResetSettings : CommandLineAction::RunGame, {}};
}

std::string_view UsageText() {
    return Tr(Usage.data());
}

CommandLineAnswer AnswerCommandLine(const CommandLineRequest& request,
                                    const std::filesystem::path& settingsFile) {
    switch (request.action) {
        case CommandLineAction::RunGame:
            return {};
        case CommandLineAction::ShowHelp:
            return {0, std::string(UsageText()), {}, true};
        case CommandLineAction::ShowVersion:
            return {0, std::string(ProgramName) + ' ' + VELMORA_VERSION + '\n', {}, true};
        case CommandLineAction::ResetSettings: {
            const SettingsResetResult result = ResetSettings(settingsFile);
            std::string line = WithReason(ProgramName, result.message) + '\n';
            // A failed reset puts its message on standard error and exits 1; any other result
            // prints the message on standard output and exits 0.
            if (result.status == SettingsResetResult::Status::Failed) return {1, {}, line};
            return {0, line, {}};
        }
        case CommandLineAction::Refuse:
            // Status 2 for a refusal: the complaint goes through WithReason with the program's
            // name, then the translated hint follows, each ending in a newline.
            return {2,
                    {},
                    WithReason(ProgramName, request.complaint) + '\n' + Tr(HelpHint.data()) + '\n'};
    }
    // Reached only for a value outside the enumeration, which the switch does not cover.
    return {2, {}, {}};
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
    // argv[0] is the program's name and is skipped; with argc 0 the vector is empty instead of
    // starting past the end.
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLineRequest request = ParseCommandLine(args);
    if (request.action == CommandLineAction::RunGame) return std::nullopt;
    const CommandLineAnswer answer = AnswerCommandLine(request, SettingsFilePath());
    // Through the C library's streams: the C++ ones would bring their locale machinery into
    // the program, about 400 KB of code for these few lines.
    const bool written =
        std::fwrite(answer.out.data(), 1, answer.out.size(), stdout) == answer.out.size() &&
        std::fflush(stdout) == 0;
    std::fwrite(answer.err.data(), 1, answer.err.size(), stderr);
    std::fflush(stderr);
    // A failed write to standard output turns the status into 1 only for help and version; results
    // of the standard error writes are ignored.
    return !written && answer.failsUnwritten ? 1 : answer.status;
}

}  // namespace velmora
