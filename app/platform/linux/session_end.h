#pragma once

#include <functional>
#include <thread>

namespace velmora {

// The session can end under the game without a close: a hang-up (SIGHUP, at logout or when
// the terminal that started it goes) or the display connection breaking (the X server
// ended, a compositor crashed). Either way the game stores what a close stores.
//
// A hang-up becomes a quit event, which the main window handles as a close; the program
// then ends with status 0. A lost X connection cannot be waited out: Xlib ends the process
// as soon as its error handler returns, so the handler saves right there, without touching
// the display, writes one line on standard error and ends the program with status 1.

// Catches SIGHUP from now on. Call first thing in main, before any thread starts: a hang-up
// that comes before the event loop runs waits in a pipe until SessionEnd passes it on.
void CatchHangUp();

// While it lives, after SDL's start and before its end: passes each caught hang-up on to
// SDL's event queue as SDL_QUIT, from a thread of its own that sleeps until one comes, and
// on X11 watches the display connection.
class SessionEnd {
  public:
    SessionEnd();
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // What to store when the display connection is lost (nothing when empty). It must not
    // use the display: it runs inside Xlib's error handling.
    void SaveOnDisplayLoss(std::function<void()> save);

  private:
    std::thread relay_;
};

}  // namespace velmora
