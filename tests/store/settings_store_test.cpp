#include "app/store/settings_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/store/registry_error.h"
#include "app/store/settings_key.h"
#include "app/store/shown_path.h"
#include "store_test_support.h"

namespace velmora {
namespace {

using test::LoadAtStart;
using test::ReadFile;
using test::WriteFile;

constexpr char Header[] = "[Software\\Korvelt\\Velmora]\n";

class SettingsStoreTest : public ::testing::Test {
  protected:
    SettingsStore Store() {
        return SettingsStore(
            SettingsFileRegistries(file, [this](const std::string& m) { reports.push_back(m); }));
    }

    test::TempFolder folder;
    std::filesystem::path file = folder.path() / "Korvelt" / "Velmora.reg";
    std::vector<std::string> reports;
};

TEST_F(SettingsStoreTest, FirstStartMakesTheKeyAndClosingStoresTheWindow) {
    SettingsStore store = Store();
    int32_t hiScore = 7;
    store.LoadHighScore(hiScore);
    EXPECT_EQ(hiScore, 0);
    EXPECT_EQ(ReadFile(file), std::string(Header) + "\"HiScore\"=dword:00000000\n");

    bool soundOn = true;
    std::optional<int32_t> left, top;
    store.LoadSettings(soundOn, left, top);
    EXPECT_TRUE(soundOn);
    EXPECT_FALSE(left.has_value());
    EXPECT_FALSE(top.has_value());

    HighScoreStore& game = store;  // as the game loop sees it
    game.SaveHighScore(12);
    store.SaveSettings(true, false, 10, 20);
    EXPECT_EQ(ReadFile(file), std::string(Header) +
                                  "\"HiScore\"=dword:0000000c\n\"Sound\"=dword:00000001\n"
                                  "\"WinLeft\"=dword:0000000a\n\"WinTop\"=dword:00000014\n");
    EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsStoreTest, ReadsWhatIsThereAndWritesItBackNormalised) {
    WriteFile(file, std::string(Header) +
                        "\"HiScore\"=dword:00000016\n\"Sound\"=dword:00000005\n"
                        "\"WinLeft\"=dword:ffffff9c\n");
    SettingsStore store = Store();
    int32_t hiScore = 0;
    bool soundOn = false;
    std::optional<int32_t> left, top;
    store.LoadHighScore(hiScore);
    store.LoadSettings(soundOn, left, top);
    EXPECT_EQ(hiScore, 22);
    EXPECT_TRUE(soundOn);  // any non-zero value is on
    EXPECT_EQ(left, -100);
    EXPECT_FALSE(top.has_value());  // each value stands by itself

    store.SaveSettings(soundOn, false, *left, -5);
    EXPECT_EQ(ReadFile(file), std::string(Header) +
                                  "\"HiScore\"=dword:00000016\n\"Sound\"=dword:00000001\n"
                                  "\"WinLeft\"=dword:ffffff9c\n\"WinTop\"=dword:fffffffb\n");
    store.LoadSettings(soundOn, left, top);
    EXPECT_EQ(left, -100);
    EXPECT_EQ(top, -5);

    store.SaveSettings(false, true, 1, 2);  // full screen: the position stays as it was
    EXPECT_EQ(ReadFile(file), std::string(Header) +
                                  "\"HiScore\"=dword:00000016\n\"Sound\"=dword:00000000\n"
                                  "\"WinLeft\"=dword:ffffff9c\n\"WinTop\"=dword:fffffffb\n");
}

struct StoredHiScore {
    const char* line;
    const char* outcome;  // the value read, or the error's text
};

void PrintTo(const StoredHiScore& c, std::ostream* os) {
    *os << c.line;
}

class HiScoreTypes : public SettingsStoreTest,
                     public ::testing::WithParamInterface<StoredHiScore> {};

TEST_P(HiScoreTypes, AreReadAsTheHostStoreWould) {
    const std::string text = std::string(Header) + GetParam().line + "\n";
    WriteFile(file, text);
    int32_t hiScore = -1;
    std::string outcome;
    try {
        Store().LoadHighScore(hiScore);
        outcome = std::to_string(hiScore);
    } catch (const ERegistryException& e) {
        // The stated text, then the file it was read from.
        const std::string place = ": " + ShownPath(file);
        outcome = e.what();
        EXPECT_TRUE(outcome.ends_with(place)) << outcome;
        if (outcome.ends_with(place)) outcome.resize(outcome.size() - place.size());
    }
    EXPECT_EQ(outcome, GetParam().outcome);
    EXPECT_EQ(ReadFile(file), text);
}

// Data longer than four bytes fail the read; shorter data of another type are the wrong
// type. Strings count as UTF-16 with their terminator.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, HiScoreTypes,
    ::testing::Values(
        StoredHiScore{"\"HiScore\"=dword:ffffffff", "-1"},
        StoredHiScore{"\"hiscore\"=hex(4):2a,00,00,00", "42"},
        StoredHiScore{"\"HiScore\"=\"\"", "Invalid data type for 'HiScore'"},
        StoredHiScore{"\"HiScore\"=\"a\"", "Invalid data type for 'HiScore'"},
        StoredHiScore{"\"HiScore\"=\"\xC3\xA9\"", "Invalid data type for 'HiScore'"},
        StoredHiScore{"\"HiScore\"=\"ab\"", "Failed to get data for 'HiScore'"},
        StoredHiScore{"\"HiScore\"=\"\xF0\x9F\x98\x80\"", "Failed to get data for 'HiScore'"},
        StoredHiScore{"\"HiScore\"=hex:01,02,03,04", "Invalid data type for 'HiScore'"},
        StoredHiScore{"\"HiScore\"=hex:01,02,03,04,05", "Failed to get data for 'HiScore'"},
        StoredHiScore{"\"HiScore\"=hex(4):2a,00", "Invalid data type for 'HiScore'"},
        StoredHiScore{"\"HiScore\"=hex(5):00,00,00,2a", "Invalid data type for 'HiScore'"}));

TEST_F(SettingsStoreTest, AWrongTypeInTheSettingsNamesThatValue) {
    WriteFile(file, std::string(Header) + "\"Sound\"=dword:00000000\n\"WinTop\"=\"high\"\n");
    bool soundOn = true;
    std::optional<int32_t> left, top;
    try {
        Store().LoadSettings(soundOn, left, top);
        FAIL() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.what(), "Failed to get data for 'WinTop': " + ShownPath(file));
    }
    EXPECT_FALSE(soundOn);  // read before the failing value
}

TEST_F(SettingsStoreTest, EachUnreadableValueIsToldThoughTheyShareTheFile) {
    WriteFile(file, std::string(Header) + "\"HiScore\"=\"a\"\n\"WinTop\"=\"high\"\n");
    SettingsStore store = Store();
    int32_t hiScore = -1;
    bool soundOn = true;
    std::optional<int32_t> left, top;
    EXPECT_THROW(store.LoadHighScore(hiScore), ERegistryException);
    EXPECT_THROW(store.LoadSettings(soundOn, left, top), ERegistryException);
}

TEST_F(SettingsStoreTest, KeepsWhatItDoesNotKnowAcrossWrites) {
    const std::string before =
        "Windows Registry Editor Version 5.00\r\n"
        "; kept by hand\n"
        "[Software\\Korvelt\\Velmora]\n"
        "\"HiScore\"=dword:00000003\n"
        "\"Colour\"=\"blue\"\n"
        "\"HiScore\"=dword:\n"
        "this line means nothing\n"
        "\n"
        "[Software\\Korvelt\\Other]\n"
        "\"Sound\"=dword:00000000\n";
    WriteFile(file, before);
    SettingsStore store = Store();
    store.SaveHighScore(40);
    store.SaveSettings(false, false, 1, 2);
    EXPECT_EQ(ReadFile(file),
              "Windows Registry Editor Version 5.00\r\n"
              "; kept by hand\n"
              "[Software\\Korvelt\\Velmora]\n"
              "\"HiScore\"=dword:00000028\n"
              "\"Colour\"=\"blue\"\n"
              "\"Sound\"=dword:00000000\n"
              "\"WinLeft\"=dword:00000001\n"
              "\"WinTop\"=dword:00000002\n"
              "\"HiScore\"=dword:\n"
              "this line means nothing\n"
              "\n"
              "[Software\\Korvelt\\Other]\n"
              "\"Sound\"=dword:00000000\n");
}

TEST_F(SettingsStoreTest, AKeyRemovedWhileRunningIsNotMadeAgainByWrites) {
    SettingsStore store = Store();
    int32_t hiScore = 0;
    store.LoadHighScore(hiScore);
    std::filesystem::remove_all(file.parent_path());

    store.SaveHighScore(5);
    store.SaveSettings(true, false, 1, 2);
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));

    store.LoadHighScore(hiScore);  // the next start makes it again
    EXPECT_TRUE(std::filesystem::exists(file));
}

struct OddFile {
    const char* what;
    std::string content;
    int32_t hiScore;    // after LoadHighScore from -1; -1 when the file is not read
    std::string after;  // the file after LoadHighScore; empty: unchanged
};

void PrintTo(const OddFile& c, std::ostream* os) {
    *os << c.what;
}

class OddFiles : public SettingsStoreTest, public ::testing::WithParamInterface<OddFile> {};

TEST_P(OddFiles, NeverCrashAndNeverLoseAStoredHighScore) {
    const OddFile& c = GetParam();
    WriteFile(file, c.content);
    SettingsStore store = Store();
    EXPECT_EQ(LoadAtStart(store), c.hiScore) << c.what;
    EXPECT_EQ(ReadFile(file), c.after.empty() ? c.content : c.after) << c.what;

    if (c.hiScore == -1) {  // not understood: reported once, naming the file, never written
        ASSERT_EQ(reports.size(), 1u) << c.what;
        EXPECT_NE(reports[0].find(file.string()), std::string::npos) << reports[0];
        store.SaveHighScore(99);
        store.SaveSettings(false, false, 1, 2);
        EXPECT_EQ(ReadFile(file), c.content) << c.what;
    } else {
        EXPECT_TRUE(reports.empty()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SettingsStore, OddFiles,
    ::testing::Values(
        OddFile{"empty", "", 0, std::string(Header) + "\"HiScore\"=dword:00000000\n"},
        OddFile{"truncated", std::string(Header) + "\"HiScore\"=dword:", 0,
                std::string(Header) + "\"HiScore\"=dword:00000000\n\"HiScore\"=dword:"},
        OddFile{"garbage", "\x80\xFF garbage\n[Software\\Korv", 0,
                "\x80\xFF garbage\n[Software\\Korv\n" + std::string(Header) +
                    "\"HiScore\"=dword:00000000\n"},
        OddFile{"binary",
                std::string(Header) + "\"HiScore\"=dword:00000063\n" + std::string("\0\x01\x02", 3),
                -1, ""},
        OddFile{"UTF-16 holding a NUL character", std::string("\xFF\xFE[\0\0\0]\0", 8), -1, ""},
        OddFile{"UTF-16 of an odd length", std::string("\xFF\xFE[\0S\0]", 7), -1, ""},
        OddFile{
            "huge",
            std::string(Header) + "\"HiScore\"=dword:00000063\n" + std::string(1024 * 1024, ';'),
            -1, ""}));

// A stand-in store that records what is done to it and can fail a call.
class RecordingRegistry : public Registry {
  public:
    RecordingRegistry(std::vector<std::string>& log, std::string failing)
        : log_(log), failing_(std::move(failing)) {}
    ~RecordingRegistry() override { log_.push_back("released"); }
    bool OpenKey(std::string_view, bool) override {
        Do("OpenKey");
        return true;
    }
    bool ValueExists(std::string_view) override {
        Do("ValueExists");
        return true;
    }
    int32_t ReadInteger(std::string_view name) override {
        Do("Read " + std::string(name));
        return 1;
    }
    void WriteInteger(std::string_view name, int32_t) override { Do("Write " + std::string(name)); }
    void CloseKey() override { log_.push_back("CloseKey"); }

  private:
    void Do(const std::string& call) {
        log_.push_back(call);
        if (call == failing_) throw ERegistryException("refused");
    }
    std::vector<std::string>& log_;
    std::string failing_;
};

TEST(SettingsStore, ClosesTheKeyAndReleasesTheStoreOnEveryPath) {
    struct Case {
        std::string failing;
        void (*operation)(SettingsStore&);
    };
    const Case cases[] = {
        {"Read HiScore",
         [](SettingsStore& s) {
             int32_t h = 0;
             s.LoadHighScore(h);
         }},
        {"Read WinLeft",
         [](SettingsStore& s) {
             bool on = true;
             std::optional<int32_t> l, t;
             s.LoadSettings(on, l, t);
         }},
        {"Write HiScore", [](SettingsStore& s) { s.SaveHighScore(3); }},
        {"Write WinTop", [](SettingsStore& s) { s.SaveSettings(true, false, 1, 2); }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        SettingsStore store([&] { return std::make_unique<RecordingRegistry>(log, c.failing); });
        EXPECT_THROW(c.operation(store), ERegistryException) << c.failing;
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[log.size() - 3], c.failing);
        EXPECT_EQ(log[log.size() - 2], "CloseKey");
        EXPECT_EQ(log.back(), "released");
    }
}

}  // namespace
}  // namespace velmora
