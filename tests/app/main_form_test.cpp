#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/main_form.h"
#include "tests/app/error_box_recorder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A main window on SDL's dummy drivers with its own settings folder.
class MainFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        config_ = fs::temp_directory_path() /
                  ("velmora-app-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(config_);
        fs::create_directories(config_);
        ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        RecordedErrors().clear();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK), 0)
            << SDL_GetError();
    }

    void TearDown() override {
        form_.reset();
        SDL_Quit();
        ::chmod((config_ / "Korvelt").c_str(), 0700);
        fs::remove_all(config_);
    }

    fs::path SettingsFile() const { return config_ / "Korvelt" / "Velmora.reg"; }

    void WriteSettings(const std::string& values) {
        fs::create_directories(SettingsFile().parent_path());
        std::ofstream(SettingsFile()) << "[Software\\Korvelt\\Velmora]\n" << values;
    }

    std::string ReadSettings() const {
        std::ifstream in(SettingsFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TMainForm& Start() {
        form_ = std::make_unique<TMainForm>();
        form_->FormCreate();
        form_->Show();
        return *form_;
    }

    fs::path config_;
    std::unique_ptr<TMainForm> form_;
};

TEST_F(MainFormTest, FirstStartCreatesTheKeyAndShowsTheTitle) {
    TMainForm& form = Start();
    EXPECT_TRUE(RecordedErrors().empty());
    EXPECT_EQ(form.game().engine.GameState, Title);
    EXPECT_TRUE(form.TimerEnabled());
    EXPECT_TRUE(form.game().SoundOn);
    EXPECT_NE(ReadSettings().find("\"HiScore\"=dword:00000000"), std::string::npos);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(form.window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 629);
    EXPECT_STREQ(SDL_GetWindowTitle(form.window()), "Velmora");
}

TEST_F(MainFormTest, StoredSettingsAreApplied) {
    WriteSettings(
        "\"HiScore\"=dword:0000002a\n\"Sound\"=dword:00000005\n"
        "\"WinLeft\"=dword:00000064\n\"WinTop\"=dword:00000032\n");
    TMainForm& form = Start();
    EXPECT_EQ(form.game().engine.HiScore, 42);
    EXPECT_TRUE(form.game().SoundOn);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(form.window(), &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
}

TEST_F(MainFormTest, PositionOffEveryDisplayOpensAtTheDefaultPlace) {
    WriteSettings("\"WinLeft\"=dword:ffffd8f0\n\"WinTop\"=dword:00000032\n");  // -10000
    TMainForm& form = Start();
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(form.window(), &x, &y);
    EXPECT_NE(x, -10000);
    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    EXPECT_GE(x, bounds.x - 800);
}

TEST_F(MainFormTest, UnreadableHighScoreIsReportedAndStartUpCarriesOn) {
    const struct {
        const char* stored;
        const char* message;
    } cases[] = {
        {"\"HiScore\"=\"a\"\n", "Invalid data type for 'HiScore'"},
        {"\"HiScore\"=\"abc\"\n", "Failed to get data for 'HiScore'"},
    };
    for (const auto& c : cases) {
        WriteSettings(c.stored);
        RecordedErrors().clear();
        TMainForm& form = Start();
        ASSERT_EQ(RecordedErrors().size(), 1u) << c.stored;
        EXPECT_EQ(RecordedErrors()[0], c.message);
        EXPECT_EQ(form.game().engine.GameState, Title);
        EXPECT_TRUE(form.TimerEnabled());
        // The bad value stays until a better high score replaces it.
        EXPECT_NE(ReadSettings().find(c.stored), std::string::npos);
        form.game().engine.Score = 3;
        form.FormCloseQuery();
        EXPECT_NE(ReadSettings().find("\"HiScore\"=dword:00000003"), std::string::npos);
        form_.reset();
    }
}

TEST_F(MainFormTest, StoreErrorOnCloseIsReportedAndTheWindowStillCloses) {
    TMainForm& form = Start();
    form.game().engine.Score = 7;
    // Another program leaves a file the store cannot understand; it must not be overwritten.
    const std::string garbage = std::string("\0\x01binary", 8);
    std::ofstream(SettingsFile(), std::ios::binary) << garbage;
    form.FormCloseQuery();
    EXPECT_TRUE(form.closing());
    ASSERT_FALSE(RecordedErrors().empty());
    EXPECT_NE(RecordedErrors().front().find("is not a text file"), std::string::npos)
        << RecordedErrors().front();
    EXPECT_EQ(ReadSettings(), garbage);
}

TEST_F(MainFormTest, FailedSwitchToFullScreenGoesBackToTheWindow) {
    // The dummy display offers no 800 x 600 mode.
    TMainForm& form = Start();
    form.game().PauseButtonClick();
    ASSERT_FALSE(form.TimerEnabled());
    form.ToolButtonClick(ToolButtonId::FullScreen);
    ASSERT_EQ(RecordedErrors().size(), 1u);
    EXPECT_EQ(RecordedErrors()[0], "Display mode cannot be changed (800x600 16bit)");
    EXPECT_FALSE(form.game().FullScreen);
    EXPECT_TRUE(form.TimerEnabled());
    EXPECT_TRUE(form.game().Paused);
    EXPECT_TRUE(form.game().services().display.DisplayReady());
    EXPECT_EQ(SDL_GetWindowFlags(form.window()) & SDL_WINDOW_BORDERLESS, 0u);
}

TEST_F(MainFormTest, ClosingWritesSoundAndPositionAndABeatenHighScore) {
    WriteSettings("\"HiScore\"=dword:00000005\n\"Other\"=\"kept\"\n");
    TMainForm& form = Start();
    form.game().SoundButtonClick();
    form.game().engine.Score = 6;
    form.FormCloseQuery();
    EXPECT_TRUE(form.closing());
    EXPECT_TRUE(RecordedErrors().empty());
    const std::string stored = ReadSettings();
    for (const char* value : {"\"HiScore\"=dword:00000006", "\"Sound\"=dword:00000000",
                              "\"WinLeft\"=dword:", "\"WinTop\"=dword:", "\"Other\"=\"kept\""}) {
        EXPECT_NE(stored.find(value), std::string::npos) << value << " in\n" << stored;
    }
}

TEST_F(MainFormTest, KeysAndButtonsReachTheGame) {
    TMainForm& form = Start();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(form.window());
    key.key.keysym.scancode = SDL_SCANCODE_F1;
    key.key.keysym.sym = SDLK_F1;
    SDL_PushEvent(&key);
    form.RunOnce(0);
    EXPECT_EQ(form.game().engine.GameState, Help);
    form.ToolButtonClick(ToolButtonId::Help);
    EXPECT_EQ(form.game().engine.GameState, Title);
    form.ToolButtonClick(ToolButtonId::Start);
    EXPECT_EQ(form.game().engine.GameState, Spawn);
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
