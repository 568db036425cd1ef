// The command line: which request each argument list makes, and what answering it prints
// and returns.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/store/settings_reset.h"
#include "tests/store/store_test_support.h"

namespace velmora {
namespace {

using Action = CommandLineAction;

// The complaint is the text ParseCommandLine gives for a refusal and is empty for every other
// action.
struct ParseCase {
    std::vector<std::string_view> args;
    Action action;
    std::string complaint;
};

// Matching is exact and case-sensitive, and "--" ends the options, so anything after it is an
// unexpected argument. Help or version decides as soon as it is seen, so later unknown options are
// ignored, but an unknown option before it refuses the whole line. A reset never decides on its
// own.
TEST(CommandLineTest, EachArgumentListMakesItsRequest) {
    const std::vector<ParseCase> cases = {
        {{}, Action::RunGame, ""},
        {{"--"}, Action::RunGame, ""},
        {{"--help"}, Action::ShowHelp, ""},
        {{"-h"}, Action::ShowHelp, ""},
        {{"--version"}, Action::ShowVersion, ""},
        {{"--reset-settings"}, Action::ResetSettings, ""},
        {{"--reset-settings", "--reset-settings"}, Action::ResetSettings, ""},
        // The first option that answers decides; a reset never runs beside help or version.
        {{"--help", "--bogus"}, Action::ShowHelp, ""},
        {{"--version", "--help"}, Action::ShowVersion, ""},
        {{"--reset-settings", "--version"}, Action::ShowVersion, ""},
        // Refusals, found before anything is done.
        {{"--bogus", "--help"}, Action::Refuse, "unknown option '--bogus'"},
        {{"--reset-settings", "-x"}, Action::Refuse, "unknown option '-x'"},
        {{"--hel"}, Action::Refuse, "unknown option '--hel'"},
        {{"--HELP"}, Action::Refuse, "unknown option '--HELP'"},
        {{"-help"}, Action::Refuse, "unknown option '-help'"},
        {{"--help=yes"}, Action::Refuse, "option '--help' takes no value"},
        {{"--reset-settings="}, Action::Refuse, "option '--reset-settings' takes no value"},
        {{"game.replay"}, Action::Refuse, "unexpected argument 'game.replay'"},
        {{"-"}, Action::Refuse, "unexpected argument '-'"},
        {{""}, Action::Refuse, "unexpected argument ''"},
        {{"--", "--help"}, Action::Refuse, "unexpected argument '--help'"},
    };
    for (const ParseCase& c : cases) {
        std::string shown;
        // Each argument is bracketed so that an empty argument still shows in the failure message
        // as [].
        for (std::string_view a : c.args)
            shown += " [" + std::string(a) + "]";
        const CommandLineRequest request = ParseCommandLine(c.args);
        EXPECT_EQ(request.action, c.action) << shown;
        EXPECT_EQ(request.complaint, c.complaint) << shown;
    }
}

// Parses and answers in one step; the empty default path is used only by cases that do not reset.
CommandLineAnswer AnswerFor(std::vector<std::string_view> args,
                            const std::filesystem::path& file = {}) {
    return AnswerCommandLine(ParseCommandLine(args), file);
}

// Help goes to standard output with status 0, equals UsageText and names each option.
TEST(CommandLineTest, HelpAndVersionAnswerOnStandardOutput) {
    const CommandLineAnswer help = AnswerFor({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, UsageText());
    EXPECT_EQ(help.err, "");
    for (const std::string option : {"--help", "--version", "--reset-settings"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    // Readable in an 80-column terminal.
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79u) << line;

    const CommandLineAnswer version = AnswerFor({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version line is "velmora", a space and the build's project version, followed by a
    // newline.
    EXPECT_EQ(version.out, "velmora " VELMORA_TEST_PROJECT_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// A refusal prints the complaint after "velmora: ", then one hint line, with status 2 and nothing
// on standard output.
TEST(CommandLineTest, RefusalIsOneLineAndAHintOnStandardErrorWithStatusTwo) {
    const CommandLineAnswer refused = AnswerFor({"--bogus"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "velmora: unknown option '--bogus'\n"
              "Try 'velmora --help' for more information.\n");
}

// A reset removes the value lines under the section, keeps the section header and the comment, and
// prints the file's path.
TEST(CommandLineTest, ResetRemovesTheValuesAndSaysWhere) {
    test::TempFolder folder;
    const auto file = folder.path() / "Korvelt" / "Velmora.reg";
    test::WriteFile(file, "[Software\\Korvelt\\Velmora]\n\"HiScore\"=dword:00000016\n; mine\n");
    const CommandLineAnswer reset = AnswerFor({"--reset-settings"}, file);
    EXPECT_EQ(reset.status, 0);
    EXPECT_NE(reset.out.find(file.string()), std::string::npos) << reset.out;
    EXPECT_EQ(reset.err, "");
    EXPECT_EQ(test::ReadFile(file), "[Software\\Korvelt\\Velmora]\n; mine\n");

    // Nothing stored is no failure, and the file is not made.
    const auto none = folder.path() / "elsewhere" / "Velmora.reg";
    const CommandLineAnswer nothing = AnswerFor({"--reset-settings"}, none);
    EXPECT_EQ(nothing.status, 0);
    // A reset with no file present succeeds without creating the file or its folder.
    EXPECT_FALSE(std::filesystem::exists(none.parent_path()));

    // A file the game cannot understand is left alone, with an error.
    test::WriteFile(file, std::string("\"HiScore\"=dword:00000016\n\0\0", 27));
    const CommandLineAnswer failed = AnswerFor({"--reset-settings"}, file);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_NE(failed.err.find("not a text file"), std::string::npos) << failed.err;
    // The file still has all 27 bytes, so the failed reset wrote nothing to it.
    EXPECT_EQ(test::ReadFile(file).size(), 27u);
}

}  // namespace
}  // namespace velmora
