// --reset-settings: the game's values leave the settings file, every other line stays.
#include "app/store/settings_reset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/store/file_registry.h"
#include "app/store/registry_text.h"
#include "app/store/settings_key.h"
#include "tests/store/store_test_support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// An ASCII text as a registry editor exports it: UTF-16LE behind its byte-order mark.
std::string Utf16(std::string_view ascii) {
    // The two mark bytes come first, then each ASCII byte gets a zero high byte, so "A" becomes
    // 0x41 0x00; only ASCII input maps to its real UTF-16 form this way.
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// One row of the filter table: the text before, the exact text expected after, and the number of
// values the filter must report. The what text labels any failure.
struct FilterCase {
    const char* what;
    std::string before;
    std::string after;
    // Counts values, not lines: a byte list spread over three continuation lines counts as 1.
    int removed;
};

// Checks WithoutValues on each row for the exact output bytes and the reported count. It then
// parses the output with the game's own reader to confirm that none of GameSettingsValues is left
// under SettingsKey.
TEST(SettingsResetTest, RemovesTheGameValuesAndKeepsEveryOtherLine) {
    // In the first row, HiScore, Sound, WinLeft, WinTop and Zoom go while Theme, the comment and
    // the garbage line stay, so removed is 5. The rows with 0 keep their text byte for byte.
    const std::vector<FilterCase> cases = {
        {"the game's values among the user's lines",
         "[Software\\Korvelt\\Velmora]\n"
         "\"HiScore\"=dword:00000016\n"
         "; the user's note\n"
         "\"Sound\"=dword:00000001\n"
         "\"Theme\"=\"dark\"\n"
         "\"WinLeft\"=dword:ffffff9c\n"
         "\"WinTop\"=dword:00000010\n"
         "\"Zoom\"=dword:00000002\n"
         "garbage that is no value\n",
         "[Software\\Korvelt\\Velmora]\n"
         "; the user's note\n"
         "\"Theme\"=\"dark\"\n"
         "garbage that is no value\n",
         5},
        {"names in any case, blanks around the sign, forms another reader accepts",
         "[HKEY_CURRENT_USER\\software\\korvelt\\velmora]\n"
         "  \"hiscore\" = dword:2a\n"
         "\"SOUND\"=dword:00000001 ;on\n"
         "\"WinLeft\"=\"-100\"\n",
         "[HKEY_CURRENT_USER\\software\\korvelt\\velmora]\n", 3},
        {"another key's values of the same names stay",
         "[Software\\Korvelt\\Velmora]\n"
         "\"HiScore\"=dword:00000016\n"
         "[Software\\Other]\n"
         "\"HiScore\"=dword:00000099\n"
         "[Software\\Korvelt\\Velmora]\n"
         "\"Sound\"=dword:00000000\n",
         "[Software\\Korvelt\\Velmora]\n"
         "[Software\\Other]\n"
         "\"HiScore\"=dword:00000099\n"
         "[Software\\Korvelt\\Velmora]\n",
         2},
        {"lines before any header are the key's",
         "\"HiScore\"=dword:00000016\n\"Other\"=dword:00000001\n", "\"Other\"=dword:00000001\n", 1},
        {"a byte list goes with its continuation lines; another value's stay",
         "[Software\\Korvelt\\Velmora]\n"
         "\"WinTop\"=hex:01,02,\\\n"
         "  03,04,\\\n"
         "  05\n"
         "\"Blob\"=hex:0a,\\\n"
         "  0b\n",
         "[Software\\Korvelt\\Velmora]\n"
         "\"Blob\"=hex:0a,\\\n"
         "  0b\n",
         1},
        {"a backslash after a byte continues nothing: a broken line the game cannot read stays",
         "\"WinTop\"=hex:01\\\n  note\n\"Sound\"=dword:\n",
         "\"WinTop\"=hex:01\\\n  note\n\"Sound\"=dword:\n", 0},
        {"a broken byte list made whole by the removal goes too",
         "\"HiScore\"=hex:01,\\\n\"HiScore\"=dword:00000001\n  02\n; kept\n", "; kept\n", 2},
        {"CR LF and lone CR line ends",
         "[Software\\Korvelt\\Velmora]\r\n\"HiScore\"=dword:00000016\r\n; kept\r\n"
         "\"Sound\"=dword:00000001\r\"Mine\"=dword:00000001\r",
         "[Software\\Korvelt\\Velmora]\r\n; kept\r\n\"Mine\"=dword:00000001\r", 2},
        {"lone CR line ends only, short dwords",
         "[Software\\Korvelt\\Velmora]\r\"HiScore\"=dword:2a\r; kept\r\"Sound\"=dword:1\r"
         "\"Mine\"=dword:1\r",
         "[Software\\Korvelt\\Velmora]\r; kept\r\"Mine\"=dword:1\r", 2},
        {"a registry editor's UTF-16LE export stays UTF-16LE with CR LF",
         Utf16("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\"
               "Korvelt\\Velmora]\r\n\"HiScore\"=dword:0000002a\r\n\"Theme\"=\"dark\"\r\n"
               "\"WinTop\"=hex:01,\\\r\n  02,03,04\r\n"),
         Utf16("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\"
               "Korvelt\\Velmora]\r\n\"Theme\"=\"dark\"\r\n"),
         2},
        {"a byte order mark in front of a removed first line stays",
         "\xEF\xBB\xBF\"HiScore\"=dword:00000016\n; kept\n", "\xEF\xBB\xBF; kept\n", 1},
        // Taken out, the first line would leave bytes at the start that read as a mark: the
        // whole file as UTF-16, or a line's first bytes dropped. Its line break stays.
        {"a UTF-16 mark on the line below a removed first line stays where it was",
         "\"HiScore\"=dword:00000016\r\n\xFF\xFE; odd\r\n\"Mine\"=dword:00000001\r\n",
         "\r\n\xFF\xFE; odd\r\n\"Mine\"=dword:00000001\r\n", 1},
        {"a UTF-8 mark on the line below a removed first line stays where it was",
         "\"Zoom\"=dword:00000002\n\xEF\xBB\xBF\"Mine\"=dword:00000001\n",
         "\n\xEF\xBB\xBF\"Mine\"=dword:00000001\n", 1},
        {"names that only look like ours stay",
         "\"HiScore2\"=dword:00000001\n\"Hi\\\"Score\"=dword:00000001\n\"Sound\n"
         "HiScore=dword:00000001\n",
         "\"HiScore2\"=dword:00000001\n\"Hi\\\"Score\"=dword:00000001\n\"Sound\n"
         "HiScore=dword:00000001\n",
         0},
        {"the last line without a line break", "; kept\n\"Zoom\"=dword:00000001", "; kept\n", 1},
        {"an empty file", "", "", 0},
    };
    for (const FilterCase& c : cases) {
        // Starting at -1 means a call that never writes the count fails even the rows expecting 0,
        // such as the empty file.
        int removed = -1;
        const std::string after =
            WithoutValues(c.before, SettingsKey, GameSettingsValues(), removed);
        // Streaming what names the failing row, since one test runs every row.
        EXPECT_EQ(after, c.after) << c.what;
        EXPECT_EQ(removed, c.removed) << c.what;
        // The game's own reader finds none of its values afterwards.
        const RegistryText read = RegistryText::Parse(after, SettingsKey);
        // This also holds for rows kept unchanged: "HiScore2", an unquoted HiScore and a broken
        // hex line must be lines the reader itself skips.
        for (std::string_view name : GameSettingsValues())
            EXPECT_EQ(read.Find(name), nullptr) << c.what << ": " << name;
    }
}

using Status = SettingsResetResult::Status;

// ResetSettings must answer NothingStored, and write nothing, for a missing file, a file holding
// none of the game's values, and an empty path.
TEST(SettingsResetTest, RewritesTheFileOnlyWhenItHoldsGameValues) {
    test::TempFolder folder;
    const fs::path file = folder.path() / "Korvelt" / "Velmora.reg";

    SettingsResetResult result = ResetSettings(file);
    EXPECT_EQ(result.status, Status::NothingStored);
    // Checks the parent folder, not only the file: a reset on a missing file must not even create
    // its folder.
    EXPECT_FALSE(fs::exists(file.parent_path())) << "a reset makes no file";

    const std::string unknownOnly = "[Software\\Korvelt\\Velmora]\n\"Theme\"=\"dark\"\n";
    test::WriteFile(file, unknownOnly);
    // Same inode before and after shows the file was not replaced by a new one. The content check
    // below shows its bytes are unchanged.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    result = ResetSettings(file);
    EXPECT_EQ(result.status, Status::NothingStored);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino) << "a file without game values is not rewritten";
    EXPECT_EQ(test::ReadFile(file), unknownOnly);

    // A default-constructed path reports NothingStored, not Failed.
    EXPECT_EQ(ResetSettings({}).status, Status::NothingStored);
}

// A reset keeps each encoding and line ending: UTF-16LE with CR LF stays so, and lone CR stays
// lone CR. Afterwards FileRegistry, the game's store, opens the key and sees no game value.
TEST(SettingsResetTest, ResetsEveryFileTheGameReadsInTheFormItCame) {
    test::TempFolder folder;
    const fs::path file = folder.path() / "Korvelt" / "Velmora.reg";
    const struct {
        const char* what;
        std::string before;
        std::string after;
    } cases[] = {
        {"UTF-16LE export",
         Utf16("[Software\\Korvelt\\Velmora]\r\n\"HiScore\"=dword:2a\r\n; mine\r\n"),
         Utf16("[Software\\Korvelt\\Velmora]\r\n; mine\r\n")},
        {"lone CR", "[Software\\Korvelt\\Velmora]\r\"Sound\"=dword:0 ;off\r; mine\r",
         "[Software\\Korvelt\\Velmora]\r; mine\r"},
    };
    for (const auto& c : cases) {
        // The same path is reused, so each round overwrites the last round's file.
        test::WriteFile(file, c.before);
        const SettingsResetResult result = ResetSettings(file);
        // The message is shown only to explain a status other than Removed.
        EXPECT_EQ(result.status, Status::Removed) << c.what << ": " << result.message;
        EXPECT_EQ(result.removed, 1) << c.what;
        EXPECT_EQ(test::ReadFile(file), c.after) << c.what;
        // The game opens the file afterwards and finds it as a first start would.
        FileRegistry registry(file, std::string(SettingsKey));
        // ASSERT ends the round if the key cannot be opened, since the value checks below would
        // mean nothing.
        ASSERT_TRUE(registry.OpenKey(SettingsKey, false)) << c.what;
        for (std::string_view name : GameSettingsValues())
            EXPECT_FALSE(registry.ValueExists(name)) << c.what << ": " << name;
    }
}

// A reset through a symlink writes the filtered text into the link's target and leaves the link in
// place.
TEST(SettingsResetTest, KeepsALinkedFileALink) {
    test::TempFolder folder;
    const fs::path target = folder.path() / "dotfiles" / "Velmora.reg";
    const fs::path file = folder.path() / "Korvelt" / "Velmora.reg";
    test::WriteFile(target, "\"HiScore\"=dword:00000016\n; mine\n");
    fs::create_directories(file.parent_path());
    fs::create_symlink(target, file);

    const SettingsResetResult result = ResetSettings(file);
    EXPECT_EQ(result.status, Status::Removed) << result.message;
    EXPECT_EQ(result.removed, 1);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(test::ReadFile(target), "; mine\n");
    // The folder must hold only the link's own name, so any file left behind beside it fails here.
    EXPECT_EQ(test::Listing(file.parent_path()), std::set<std::string>{"Velmora.reg"});
}

TEST(SettingsResetTest, LeavesAFileItCannotUnderstandOrWriteAsItWas) {
    test::TempFolder folder;
    const fs::path file = folder.path() / "Korvelt" / "Velmora.reg";

    // The first text is the 25-byte value line plus two NUL bytes; the length argument is needed
    // because a C string would end at the first NUL. The second is UTF-16LE followed by a zero
    // code unit. Each holds a game value, yet the reset must fail and leave the file alone.
    for (const std::string& odd : {std::string("\"HiScore\"=dword:00000016\n\0\0", 27),
                                   Utf16("\"HiScore\"=dword:1\n") + std::string(2, '\0')}) {
        test::WriteFile(file, odd);
        const SettingsResetResult result = ResetSettings(file);
        EXPECT_EQ(result.status, Status::Failed);
        // The message must name the file, so the user can tell which file was refused.
        EXPECT_NE(result.message.find(file.string()), std::string::npos) << result.message;
        EXPECT_EQ(test::ReadFile(file), odd);
    }

    // This text is 25 bytes longer than SettingsFileLimit, so it exceeds the limit whatever that
    // value is.
    const std::string huge = "\"HiScore\"=dword:00000016\n" + std::string(SettingsFileLimit, ';');
    test::WriteFile(file, huge);
    const SettingsResetResult result = ResetSettings(file);
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_NE(result.message.find("too large"), std::string::npos) << result.message;
    EXPECT_EQ(test::ReadFile(file), huge);

    const std::string stored = "\"HiScore\"=dword:00000016\n";
    const fs::path own = folder.path() / "own" / "Velmora.reg";
    // The lambda reports through its returned string: empty when every check held, otherwise what
    // went wrong.
    test::ExpectAsOrdinaryUser(folder.path(), [&] {
        test::WriteFile(own, stored);
        // With only read and execute on the folder, the file stays readable, but no entry in the
        // folder can be created, renamed or removed.
        fs::permissions(own.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        const SettingsResetResult refused = ResetSettings(own);
        // Full rights come back before any return below, so an early failure does not leave a
        // folder that cannot be cleaned up.
        fs::permissions(own.parent_path(), fs::perms::owner_all);
        if (refused.status != Status::Failed)
            return "a read-only folder: " + refused.message + "\n";
        if (test::ReadFile(own) != stored) return std::string("the file changed\n");
        return std::string();
    });
}

}  // namespace
}  // namespace velmora
