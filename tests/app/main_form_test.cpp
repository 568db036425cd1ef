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
#include "game/game_access.h"
#include "tests/app/recording_platform.h"
#include "tests/support/test_environment.h"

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
        test::SetEnvironment("XDG_CONFIG_HOME", config_.c_str());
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
        form_ = std::make_unique<TMainForm>(platform_);
        form_->FormCreate();
        form_->Show();
        return *form_;
    }

    std::vector<std::string>& RecordedErrors() { return platform_.errors; }

    fs::path config_;
    RecordingPlatform platform_;
    std::unique_ptr<TMainForm> form_;
};

TEST_F(MainFormTest, FirstStartCreatesTheKeyAndShowsTheTitle) {
    TMainForm& form = Start();
    EXPECT_TRUE(RecordedErrors().empty());
    EXPECT_EQ(GameAccess::State(form.game()).GameState, Title);
    EXPECT_TRUE(form.TimerEnabled());
    EXPECT_TRUE(GameAccess::State(form.game()).SoundOn);
    EXPECT_NE(ReadSettings().find("\"HiScore\"=dword:00000000"), std::string::npos);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(form.window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 629);
    EXPECT_STREQ(SDL_GetWindowTitle(form.window()), "Velmora");
}

TEST_F(MainFormTest, StoredSettingsAreAppliedButAPositionOnlyWhereTheDriverCanPlace) {
    WriteSettings(
        "\"HiScore\"=dword:0000002a\n\"Sound\"=dword:00000000\n"
        "\"WinLeft\"=dword:00000064\n\"WinTop\"=dword:00000032\n\"Zoom\"=dword:00000003\n");
    TMainForm& form = Start();
    EXPECT_EQ(GameAccess::State(form.game()).HiScore, 42);
    EXPECT_FALSE(GameAccess::State(form.game()).SoundOn);
    // The dummy driver, like Wayland, cannot set a position: the window stays where the
    // system put it, and closing leaves the stored place as it was.
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(form.window(), &x, &y);
    EXPECT_FALSE(x == 100 && y == 50);
    // Its 1024 x 768 screen holds no window larger than 1x.
    EXPECT_EQ(form.Zoom(), 1);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(form.window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 629);
    form.FormCloseQuery();
    const std::string stored = ReadSettings();
    for (const char* value :
         {"\"WinLeft\"=dword:00000064", "\"WinTop\"=dword:00000032", "\"Zoom\"=dword:00000001"}) {
        EXPECT_NE(stored.find(value), std::string::npos) << value << " in\n" << stored;
    }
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
        // The stated text, then the file (under /tmp here, so shown whole).
        EXPECT_EQ(RecordedErrors()[0], c.message + (": " + SettingsFile().string()));
        EXPECT_EQ(GameAccess::State(form.game()).GameState, Title);
        EXPECT_TRUE(form.TimerEnabled());
        // The bad value stays until a better high score replaces it.
        EXPECT_NE(ReadSettings().find(c.stored), std::string::npos);
        GameAccess::State(form.game()).Score = 3;
        form.FormCloseQuery();
        EXPECT_NE(ReadSettings().find("\"HiScore\"=dword:00000003"), std::string::npos);
        form_.reset();
    }
}

TEST_F(MainFormTest, StoreErrorOnCloseIsReportedAndTheWindowStillCloses) {
    TMainForm& form = Start();
    GameAccess::State(form.game()).Score = 7;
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

TEST_F(MainFormTest, FullScreenWithoutAn800x600ModeCoversTheScreenAndComesBack) {
    // The dummy display offers no 800 x 600 mode: full screen runs at its own mode.
    TMainForm& form = Start();
    form.game().PauseButtonClick();
    ASSERT_FALSE(form.TimerEnabled());
    form.ToolButtonClick(ToolButtonId::FullScreen);
    EXPECT_TRUE(RecordedErrors().empty());
    EXPECT_TRUE(GameAccess::State(form.game()).FullScreen);
    EXPECT_TRUE(form.TimerEnabled());
    EXPECT_NE(SDL_GetWindowFlags(form.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_TRUE(form.game().services().display.DisplayReady());
    // With no mode to give back, another application in front leaves the window as it is.
    form.AppDeactivate();
    EXPECT_TRUE(form.game().services().display.DisplayReady());
    EXPECT_NE(SDL_GetWindowFlags(form.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    form.AppActivate();
    EXPECT_TRUE(form.game().services().display.DisplayReady());
    form.ToggleFullScreen();
    EXPECT_TRUE(RecordedErrors().empty());
    EXPECT_FALSE(GameAccess::State(form.game()).FullScreen);
    EXPECT_TRUE(GameAccess::State(form.game()).Paused);
    EXPECT_TRUE(form.TimerEnabled());
    EXPECT_EQ(SDL_GetWindowFlags(form.window()) & (SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN),
              0u);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(form.window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 629);
}

TEST_F(MainFormTest, ClosingWritesSoundZoomAndABeatenHighScore) {
    WriteSettings("\"HiScore\"=dword:00000005\n\"Other\"=\"kept\"\n");
    TMainForm& form = Start();
    form.game().SoundButtonClick();
    GameAccess::State(form.game()).Score = 6;
    form.FormCloseQuery();
    EXPECT_TRUE(form.closing());
    EXPECT_TRUE(RecordedErrors().empty());
    const std::string stored = ReadSettings();
    // No position from a driver that cannot report one (here the dummy one).
    EXPECT_EQ(stored.find("\"WinLeft\""), std::string::npos) << stored;
    for (const char* value : {"\"HiScore\"=dword:00000006", "\"Sound\"=dword:00000000",
                              "\"Zoom\"=dword:00000001", "\"Other\"=\"kept\""}) {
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
    EXPECT_EQ(GameAccess::State(form.game()).GameState, Help);
    form.ToolButtonClick(ToolButtonId::Help);
    EXPECT_EQ(GameAccess::State(form.game()).GameState, Title);
    form.ToolButtonClick(ToolButtonId::Start);
    EXPECT_EQ(GameAccess::State(form.game()).GameState, Spawn);
}

TEST_F(MainFormTest, AStandingGameOverIsTickedAgainOnlyAfterAnEvent) {
    TMainForm& form = Start();
    PlayState& state = GameAccess::State(form.game());
    state.GameState = GameOver;
    // The ticks are 50 ms apart: each wait below lets one come due.
    SDL_Delay(60);
    form.RunOnce(0);
    ASSERT_TRUE(form.game().NextTickRedrawsSameFrame());

    // A shown link makes a tick visible: each tick moves its glow.
    state.WebLink.LinkShown = true;
    const int32_t glow = state.WebLink.LinkGlow;
    SDL_Delay(60);
    form.RunOnce(0);
    EXPECT_EQ(state.WebLink.LinkGlow, glow);

    SDL_Event nudge{};
    nudge.type = SDL_USEREVENT;
    SDL_PushEvent(&nudge);
    form.RunOnce(0);
    EXPECT_NE(state.WebLink.LinkGlow, glow);
}

TEST_F(MainFormTest, APlayingGameSleepsThroughTicksThatOnlyCountTheFall) {
    TMainForm& form = Start();
    PlayState& state = GameAccess::State(form.game());
    const StakkoEngine& engine = GameAccess::Engine(form.game());
    form.ToolButtonClick(ToolButtonId::Start);
    while (state.GameState != Playing || state.FallTimer != 0)
        form.RunOnce(-1);

    // At level 1 the piece steps on every eighth tick; the seven between only count the
    // fall. Waiting for the next tick wakes for the step, not for each of them.
    int waits = 0;
    const int y = engine.PieceY;
    while (engine.PieceY == y && waits < 20) {
        form.RunOnce(-1);
        ++waits;
    }
    EXPECT_EQ(engine.PieceY, y - 1);
    EXPECT_EQ(state.FallTimer, 0u);
    EXPECT_LT(waits, 5);

    // An event ends the sleep: the ticks whose time came before it are passed first, the
    // next tick comes at its time, and every tick after an event runs as usual.
    SDL_Delay(130);
    SDL_Event nudge{};
    nudge.type = SDL_USEREVENT;
    SDL_PushEvent(&nudge);
    form.RunOnce(0);
    // Two ticks came in the delay; a loaded machine may have let a third come too.
    const uint32_t passed = state.FallTimer;
    EXPECT_GE(passed, 100u);
    EXPECT_EQ(passed % 50, 0u);
    // The loop may wake for other things than the tick (the sound output's rest, say).
    for (int wait = 0; state.FallTimer == passed && wait < 20; ++wait)
        form.RunOnce(-1);
    EXPECT_EQ(state.FallTimer, passed + 50);
    EXPECT_EQ(engine.PieceY, y - 1);
}

TEST_F(MainFormTest, ZoomKeysAreWindowCommandsThatNeverCloseHelp) {
    TMainForm& form = Start();
    const auto key = [&](Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(form.window());
        event.key.keysym.sym = sym;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
        form.RunOnce(0);
    };
    form.game().HelpButtonClick();
    ASSERT_EQ(GameAccess::State(form.game()).GameState, Help);
    const struct {
        SDL_Keycode sym;
        SDL_Scancode scancode;
    } zoomKeys[] = {{SDLK_EQUALS, SDL_SCANCODE_EQUALS},
                    {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS},
                    {SDLK_MINUS, SDL_SCANCODE_MINUS},
                    {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS}};
    for (const auto& zoomKey : zoomKeys) {
        key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
        key(SDL_KEYDOWN, zoomKey.sym, zoomKey.scancode, KMOD_LCTRL);
        key(SDL_KEYUP, zoomKey.sym, zoomKey.scancode, KMOD_LCTRL);
        key(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE);
        EXPECT_EQ(GameAccess::State(form.game()).GameState, Help) << SDL_GetKeyName(zoomKey.sym);
    }
    // Ctrl+Shift+= is Ctrl+Plus on many layouts.
    key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LCTRL | KMOD_LSHIFT);
    key(SDL_KEYDOWN, SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LCTRL | KMOD_LSHIFT);
    key(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LCTRL);
    key(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE);
    EXPECT_EQ(GameAccess::State(form.game()).GameState, Help);
    // Ctrl alone still reaches the game, which closes the help screen.
    key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    key(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE);
    EXPECT_EQ(GameAccess::State(form.game()).GameState, Title);
    // And Ctrl+P after a held Ctrl: the Ctrl first, then the pause.
    key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    key(SDL_KEYDOWN, SDLK_p, SDL_SCANCODE_P, KMOD_LCTRL);
    EXPECT_TRUE(GameAccess::State(form.game()).Paused);
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
