// Names of the settings file and of the game's sounds match regardless of ASCII case even when
// the whole locale is Turkish (a library may set LC_ALL from the environment), whose case
// rules pair I with dotless ı and i with dotted İ, so that the C library no longer folds I to i.
#include <gtest/gtest.h>
#include <clocale>
#include <cstdlib>
#include <cwctype>

#include "app/store/registry_text.h"
#include "app/store/settings_key.h"
#include "media/assets/ascii_case.h"
#include "media/assets/wave_collection.h"
#include "tests/support/test_environment.h"

namespace velmora {
namespace {

class TurkishLocale : public testing::Test {
  protected:
    void SetUp() override {
        // Where the system has no Turkish locale, the test set-up made one in this folder.
        if (std::setlocale(LC_ALL, "tr_TR.UTF-8") == nullptr) {
            test::SetEnvironment("LOCPATH", VELMORA_TEST_LOCPATH);
            ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr)
                << "no tr_TR.UTF-8 locale, none in " VELMORA_TEST_LOCPATH;
        }
        // The locale's own rules are in force: its wide upper case of i is the dotted İ. (Whether
        // the C library's byte-wise folding then fails on I differs between its releases.)
        ASSERT_EQ(std::towupper(L'i'), static_cast<std::wint_t>(0x130));
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        test::SetEnvironment("LOCPATH", nullptr);
    }
};

TEST_F(TurkishLocale, SettingsNamesMatchIgnoringAsciiCase) {
    const RegistryText text = RegistryText::Parse(
        "[SOFTWARE\\KORVELT\\VELMORA]\n\"HISCORE\"=dword:0000002a\n\"winleft\"=dword:00000005\n",
        SettingsKey);
    ASSERT_NE(text.Find(HiScoreValue), nullptr);
    EXPECT_EQ(text.Find(HiScoreValue)->data[0], 0x2a);
    ASSERT_NE(text.Find(WinLeftValue), nullptr);
    EXPECT_EQ(text.Find(WinLeftValue)->data[0], 5);
    EXPECT_TRUE(SameKeyPath("\\SOFTWARE\\KORVELT\\VELMORA", SettingsKey));
    // Only ASCII folds: a dotless ı is another letter, never a spelling of i.
    EXPECT_EQ(text.Find("H\xC4\xB1Score"), nullptr);
}

TEST_F(TurkishLocale, SoundNamesMatchIgnoringAsciiCase) {
    const TWaveCollection& waves = BuiltInWaves();
    for (const char* name : {"DROP", "drop", "ROTATE", "Move", "ROW"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(waves.Find(name), nullptr);
    }
    EXPECT_TRUE(SameTextAscii("HIT", "hit"));
    EXPECT_FALSE(SameTextAscii("H\xC4\xB1T", "hit"));
}

}  // namespace
}  // namespace velmora
