#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/loop_schedule.h"
#include "app/platform/platform.h"
#include "app/store/settings_store.h"
#include "app/toolbar.h"
#include "app/toolbar_chrome.h"
#include "app/window_keys.h"
#include "app/window_modes.h"
#include "app/window_pointer.h"
#include "engine/seeded_random.h"
#include "game/game.h"
#include "media/display/dxdraw.h"
#include "media/input/dx_input.h"
#include "media/input/sdl_input_host.h"
#include "media/sdl_handles.h"
#include "media/timer/dx_timer.h"
#include "media/timer/millisecond_clock.h"
#include "render/game_renderer.h"

namespace velmora {

class TDXSound;
class TDXWaveList;

// The one main window: its toolbar above the 800 x 600 drawing surface, every component the
// game uses, and the handlers that tie window events to the game.
class TMainForm final : public ShellPort, public MainLoop {
  public:
    // Creates the window (hidden) and its components, as loading the window's design does, on
    // the given platform. Throws what the sound device's start does not swallow.
    explicit TMainForm(Platform& platform);
    ~TMainForm() override;
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // The creation handler; reports its errors in the error box and carries on.
    void FormCreate();
    // Shows the window and processes events until it closes, in the platform's loop.
    void Run();
    // The parts of Run, for tests: show the window, and one pass of the loop.
    void Show();
    void RunOnce(int longestWait) override;
    bool Closing() const override { return closing_; }
    void Finish() override;

    // What tests look at.
    Game& game() { return game_; }
    SDL_Window* window() const { return window_.get(); }
    int Zoom() const { return modes_->Zoom(); }
    bool closing() const { return closing_; }
    bool TimerEnabled() const { return gameTimer_.Enabled(); }

    // ShellPort.
    void SetPauseGlyph(int image) override;
    void SetSoundGlyph(int image) override;
    void SwitchDisplayMode(bool fullScreen) override;

    // Handlers of window events.
    void ToolButtonClick(ToolButtonId id);
    // Stores what is due and lets the window close; store errors never keep it open.
    void FormCloseQuery();
    // Stores what FormCloseQuery stores once the display is gone: no box, no switch back from
    // full screen; errors go to standard error.
    void SaveForLostDisplay();
    void AppActivate();
    void AppDeactivate();
    // A failed switch to full screen is reported and goes straight back to the window.
    void ToggleFullScreen();

  private:
    void HandleEvent(const SDL_Event& event);
    void HandleKeyDown(const SDL_KeyboardEvent& key);
    void HandleKeyUp(const SDL_KeyboardEvent& key);
    // A key press for the game's key handler.
    void DeliverKey(const SDL_KeyboardEvent& key);
    // Whether the next tick reads the piece keys: only then may a tap wait for it.
    bool PieceKeysRead() const;
    void ForgetTapsUnlessRead();
    bool tapsRead_ = false;  // PieceKeysRead at the last ForgetTapsUnlessRead

    void LoadHighScore();
    void LoadSettings();
    void SaveSettings();
    void ReportError(const std::string& message);
    // Runs a handler; an error it raises is shown in the error box and the loop goes on.
    template <typename Handler>
    void Guarded(Handler handler);
    // Runs a command that may switch the display; see ToggleFullScreen.
    template <typename Command>
    void RunCommand(Command command);

    Platform& platform_;
    // First, so that it goes last: every component below may still refer to the window, and
    // a constructor that throws after making it frees it.
    WindowPtr window_;

    // The components, in the order the window's design creates them.
    SteadyMillisecondClock clock_;
    SeededRandom random_;  // seeded from the clock at the window's creation
    TDXDraw dxDraw_;
    TDXTimer gameTimer_{clock_};
    SdlInputHost inputHost_;
    TDXInput dxInput_{inputHost_};
    std::unique_ptr<TDXSound> dxSound_;
    std::unique_ptr<TDXWaveList> dxWaveList_;
    SettingsStore store_;
    GameRenderer renderer_;
    Game game_;
    LoopSchedule schedule_{game_, gameTimer_};
    ToolBar toolBar_;
    ToolBarChrome chrome_{toolBar_, platform_};
    WindowPointer pointer_{game_, toolBar_, dxDraw_, chrome_};

    std::unique_ptr<WindowModes> modes_;
    WindowKeys keys_;

    bool closing_ = false;
    bool quitFromOutside_ = false;
    bool displayLost_ = false;
};

}  // namespace velmora
