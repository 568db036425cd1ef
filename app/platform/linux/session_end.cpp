#include "app/platform/linux/session_end.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "app/platform/linux/signal_handling.h"

namespace velmora {
namespace {

// Read by the relay thread: 'H' is a hang-up, 'Q' tells the relay to stop.
SignalPipe hangUps;
constexpr char HangUpByte = 'H';
constexpr char StopByte = 'Q';

extern "C" void OnHangUp(int) {
    // A full pipe already holds a hang-up: losing this one loses nothing.
    hangUps.Write(HangUpByte);
}

void RelayHangUps() {
    for (;;) {
        char byte = 0;
        const ssize_t n = ::read(hangUps.ReadEnd(), &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || byte == StopByte) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        quit.quit.timestamp = SDL_GetTicks();
        SDL_PushEvent(&quit);  // safe from any thread; it wakes the event wait
    }
}

std::function<void()> displayLossSave;

int OnDisplayConnectionLost(Display* display) {
    static bool entered = false;
    if (!entered) {
        entered = true;
        if (displayLossSave) displayLossSave();
    }
    std::fprintf(stderr,
                 "Velmora: lost the connection to the X display %s; stored what a close stores "
                 "and quit.\n",
                 DisplayString(display));
    std::fflush(stderr);
    // Exit handlers would talk to the display that is gone; the files are already flushed.
    ::_exit(1);
}

}  // namespace

void CatchHangUp() {
    if (hangUps.IsOpen() || !hangUps.Open(false)) return;
    HandleSignal(SIGHUP, OnHangUp);
}

SessionEnd::SessionEnd() {
    if (hangUps.IsOpen()) relay_ = std::thread(RelayHangUps);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && SDL_strcmp(driver, "x11") == 0) {
        XSetIOErrorHandler(OnDisplayConnectionLost);
    }
    // On Wayland there is no such handler: SDL turns a failed dispatch of the compositor
    // connection into a quit event, which closes the game as a close does.
}

SessionEnd::~SessionEnd() {
    displayLossSave = nullptr;
    if (relay_.joinable()) {
        // The relay drains the pipe, so a full one has room again soon.
        while (!hangUps.Write(StopByte))
            SDL_Delay(1);
        relay_.join();
    }
}

void SessionEnd::SaveOnDisplayLoss(std::function<void()> save) {
    displayLossSave = std::move(save);
}

}  // namespace velmora
