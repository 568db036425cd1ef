#include "app/platform/linux/dialog_process.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

TEST(DialogProcess, ToolAnswersTellADismissedBoxFromOneNeverShown) {
    struct Case {
        std::vector<std::string> argv;
        DialogOutcome outcome;
    };
    const Case cases[] = {
        {{"/bin/sh", "-c", "exit 0"}, DialogOutcome::Dismissed},
        {{"/bin/sh", "-c", "exit 1"}, DialogOutcome::Dismissed},  // closed with Escape
        {{"/bin/sh", "-c", "exit 255"}, DialogOutcome::Failed},   // no display
        {{"/bin/sh", "-c", "kill -SEGV $$"}, DialogOutcome::Failed},
        {{"/nonexistent/zenity", "--error"}, DialogOutcome::Failed},
        {{""}, DialogOutcome::Failed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunDialog(c.argv), c.outcome) << c.argv[0];
}

TEST(DialogProcess, FindsToolsOnPath) {
    EXPECT_EQ(FindOnPath("sh").empty(), false);
    EXPECT_EQ(FindOnPath("no-such-dialog-tool-here"), "");
}

// A quit already queued (a SIGTERM that SDL turned into SDL_QUIT before the box came up)
// closes the box at once, and the box's own helpers (its process group) go with it.
TEST(DialogProcess, QueuedQuitClosesTheBoxAndItsHelpers) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const std::string marker = ::testing::TempDir() + "/helper-" + std::to_string(getpid());
    const auto start = Clock::now();
    // The helper would write the marker after 1 s if it outlived the box.
    EXPECT_EQ(RunDialog({"/bin/sh", "-c", "(sleep 1; touch '" + marker + "') & wait"}),
              DialogOutcome::Interrupted);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_NE(access(marker.c_str(), F_OK), 0) << "the box's helper outlived it";
    // The quit is left for the main loop, which closes the game.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
    SDL_Quit();
}

volatile sig_atomic_t handled = 0;

// A signal while the box is up, taken on another thread: the box closes, and the handler
// the program had still runs.
TEST(DialogProcess, EndSignalClosesTheBoxAndReachesTheProgramsHandler) {
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        handled = 0;
        struct sigaction action {};
        action.sa_handler = [](int s) { handled = s; };
        struct sigaction old {};
        sigaction(sig, &action, &old);
        std::thread sender([sig] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(getpid(), sig);
        });
        const auto start = Clock::now();
        EXPECT_EQ(RunDialog({"/bin/sleep", "30"}), DialogOutcome::Interrupted) << sig;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << sig;
        sender.join();
        EXPECT_EQ(handled, sig);
        sigaction(sig, &old, nullptr);
    }
}

}  // namespace
}  // namespace velmora
