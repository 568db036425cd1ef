// The error boxes and their lines on standard error speak the player's language: the
// "Application Error" box names the error's class in a translated sentence, and each line's
// prefix is joined as the language joins a name and a message (French sets a space before
// the colon).
#include <gtest/gtest.h>

#include <string>

#include "app/error_box.h"
#include "recording_platform.h"
#include "tests/render/language_switch.h"

namespace velmora {
namespace {

TEST(ErrorBoxText, IsInThePlayersLanguageAroundTheClassName) {
    const struct {
        const char* language;
        std::string box;
        std::string line;
    } cases[] = {
        {"en", "Exception EDXSoundError: Primary Buffer cannot be made",
         "Application Error: Exception EDXSoundError: Primary Buffer cannot be made\n"},
        {"de", "Ausnahme EDXSoundError: Primary Buffer cannot be made",
         "Anwendungsfehler: Ausnahme EDXSoundError: Primary Buffer cannot be made\n"},
        {"fr", "Exception EDXSoundError\u00a0: Primary Buffer cannot be made",
         "Erreur d’application\u00a0: Exception EDXSoundError\u00a0: Primary Buffer cannot be "
         "made\n"},
        {"ja", "例外 EDXSoundError: Primary Buffer cannot be made",
         "アプリケーションエラー: 例外 EDXSoundError: Primary Buffer cannot be made\n"},
        {"zh_CN", "异常 EDXSoundError：Primary Buffer cannot be made",
         "应用程序错误：异常 EDXSoundError：Primary Buffer cannot be made\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        test::UseLanguage(c.language);
        RecordingPlatform platform;
        testing::internal::CaptureStderr();
        ShowApplicationError(platform, "EDXSoundError", "Primary Buffer cannot be made");
        const std::string line = testing::internal::GetCapturedStderr();
        test::UseEnglish();
        ASSERT_EQ(platform.errors.size(), 1u);
        EXPECT_EQ(platform.errors[0], c.box);
        EXPECT_EQ(line, c.line);
    }
}

TEST(ErrorBoxText, TheProgramsOwnLinesJoinItsNameAsTheLanguageDoes) {
    test::UseLanguage("fr");
    RecordingPlatform platform;
    testing::internal::CaptureStderr();
    ShowErrorBox(platform, nullptr, "message");
    const std::string line = testing::internal::GetCapturedStderr();
    test::UseEnglish();
    EXPECT_EQ(line, "Velmora\u00a0: message\n");
}

}  // namespace
}  // namespace velmora
