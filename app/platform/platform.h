#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "app/platform/desktop.h"

namespace velmora {

// The main loop as the platform runs it: one pass at a time, until the window closes.
class MainLoop {
  public:
    virtual ~MainLoop() = default;
    // Waits for events at most longestWait ms (until the next tick or timeout due when
    // negative), handles them and fires a tick that is due.
    virtual void RunOnce(int longestWait) = 0;
    // Whether the window asked to close: no pass follows.
    virtual bool Closing() const = 0;
    // After the last pass: what the window does on its way out.
    virtual void Finish() = 0;
};

// Everything about the program that one system does differently from the others: Linux (X11
// and Wayland), Windows and the browser each have one implementation, in a folder of their
// own under app/platform/. The rest of the program asks only this.
//
// Contract, for every implementation:
// - One object serves the whole run (ThisPlatform); main calls the start in the order below.
// - Nothing here throws. What cannot be done is skipped, or answered false where a result is
//   asked.
class Platform {
  public:
    virtual ~Platform() = default;

    // --- The start, before anything else ---
    // When the program was started to do a job of the platform's own instead of the game (the
    // error box on a desktop without a dialog tool), does it and returns the exit status;
    // -1 otherwise.
    virtual int RunOwnJob(int argc, char** argv) = 0;
    // Starts SDL's video and events on a display the player can see. NoDisplay, after one
    // line on standard error saying why, where there is none; Failed where SDL's start failed
    // (SDL_GetError says why).
    enum class VideoStart { Started, NoDisplay, Failed };
    virtual VideoStart StartVideo() = 0;

    // --- The session ---
    // From now until StopWatchingSession: an end of the session that does not go through the
    // window (a hang-up, the display connection lost, the system's log-off, the page left)
    // stores what a close stores. Where the display is still there it becomes a quit event;
    // where it is gone, `saveWithoutDisplay` is called, which must not use the display.
    virtual void WatchSession(std::function<void()> saveWithoutDisplay) = 0;
    virtual void StopWatchingSession() = 0;

    // --- The window ---
    // Before the window's surface is first asked for: how the surface reaches the screen.
    virtual void PrepareWindowSurface() = 0;
    // What the desktop the window runs on does differently (SDL's video driver decides).
    virtual std::unique_ptr<Desktop> DesktopFor(SDL_Window* window) = 0;
    // Whether a hint can be a small window of its own over the main window, without taking
    // the focus or the pointer; elsewhere it is painted into the toolbar strip.
    virtual bool HintWindowsWork() const = 0;
    // A box with the error icon, caption and text, over `owner` when given; it waits until the
    // player dismisses it.
    virtual void ShowBox(SDL_Window* owner, const std::string& caption,
                         const std::string& text) = 0;

    // --- The loop ---
    // Runs the loop until the window closes, then calls Finish. A desktop blocks here between
    // events; the browser cannot block and runs one pass per animation frame instead.
    virtual void RunLoop(MainLoop& loop) = 0;
};

// The platform this program was built for.
Platform& ThisPlatform();

}  // namespace velmora
