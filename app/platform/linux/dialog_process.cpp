#include "app/platform/linux/dialog_process.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "app/platform/linux/signal_handling.h"

namespace velmora {
namespace {

// While a box is up each end signal is noted here, then passed on to the handler it had
// before (SDL turns SIGTERM and SIGINT into SDL_QUIT).
struct sigaction previous[EndSignals.size()];
bool watched[EndSignals.size()];
volatile sig_atomic_t caught = 0;
// A signal taken by another thread does not interrupt the wait: this pipe wakes it.
SignalPipe wake;

void OnEndSignal(int sig) {
    const int saved = errno;
    caught = sig;
    wake.Write(0);
    for (size_t i = 0; i < EndSignals.size(); ++i) {
        if (EndSignals[i] != sig || !watched[i]) continue;
        const struct sigaction& old = previous[i];
        if ((old.sa_flags & SA_SIGINFO) == 0 && old.sa_handler != SIG_DFL &&
            old.sa_handler != SIG_IGN) {
            old.sa_handler(sig);
        }
    }
    errno = saved;
}

// Watches the end signals from construction to destruction. A signal whose previous action
// was to end the program does so once the box is gone.
class EndSignalWatch {
  public:
    EndSignalWatch() {
        wake.Open(true);
        caught = 0;
        for (size_t i = 0; i < EndSignals.size(); ++i) {
            watched[i] = false;
            if (sigaction(EndSignals[i], nullptr, &previous[i]) != 0) continue;
            // An ignored signal stays ignored; a handler taking siginfo is left alone.
            if (previous[i].sa_handler == SIG_IGN || (previous[i].sa_flags & SA_SIGINFO) != 0) {
                continue;
            }
            // The wait's poll returns whether or not the call it makes is restarted.
            watched[i] = HandleSignal(EndSignals[i], OnEndSignal);
        }
    }
    ~EndSignalWatch() {
        int endsProgram = 0;
        for (size_t i = 0; i < EndSignals.size(); ++i) {
            if (!watched[i]) continue;
            sigaction(EndSignals[i], &previous[i], nullptr);
            watched[i] = false;
            if (caught == EndSignals[i] && previous[i].sa_handler == SIG_DFL) {
                endsProgram = EndSignals[i];
            }
        }
        wake.Close();
        if (endsProgram != 0) raise(endsProgram);
    }
    EndSignalWatch(const EndSignalWatch&) = delete;
    EndSignalWatch& operator=(const EndSignalWatch&) = delete;
    int WakeFd() const { return wake.ReadEnd(); }
};

// A quit that was asked for before the box came up (the event is still queued).
bool QuitQueued() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

// Waits for the child's exit status; -1 when the child was ended for a quit request.
int WaitForChild(pid_t child, const EndSignalWatch& watch) {
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    int status = 0;
    bool quit = QuitQueued();
    while (!quit) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) {
            status = 0;
            break;
        }
        if (caught != 0) {
            quit = true;
            break;
        }
        // Without a pidfd (old kernels) the wait looks again every 100 ms.
        pollfd ready[2] = {{watch.WakeFd(), POLLIN, 0}, {pidfd, POLLIN, 0}};
        poll(ready, pidfd >= 0 ? 2 : 1, pidfd >= 0 ? -1 : 100);
    }
    if (quit) {
        kill(-child, SIGTERM);
        kill(child, SIGTERM);
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        status = -1;
    }
    if (pidfd >= 0) close(pidfd);
    return status;
}

}  // namespace

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr && *path != '\0' ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = end == start ? "." : dirs.substr(start, end - start);
        candidate += '/';
        candidate += name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

DialogOutcome RunDialog(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return DialogOutcome::Failed;
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const EndSignalWatch watch;
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t parent = getpid();
    // An end signal that comes before the child's exec must end the child, not run the
    // program's handlers in it: the child starts with them blocked and resets them first.
    sigset_t ends;
    sigemptyset(&ends);
    for (const int sig : EndSignals)
        sigaddset(&ends, sig);
    sigset_t saved;
    pthread_sigmask(SIG_BLOCK, &ends, &saved);
    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls until exec: the parent has other threads.
        for (const int sig : EndSignals)
            signal(sig, SIG_DFL);
        // In a process group of its own, so that a tool's own helpers go with it; and the
        // box goes when the program goes, however it ends.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execv(args[0], args.data());
        _exit(127);
    }
    // Both sides make the group, so that it exists before the wait may end it.
    if (child > 0) setpgid(child, child);
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    if (devNull >= 0) close(devNull);
    if (child < 0) return DialogOutcome::Failed;
    const int status = WaitForChild(child, watch);
    if (status == -1) return DialogOutcome::Interrupted;
    // The tools answer 0 for OK and 1 for a box closed otherwise; anything else is a box
    // that never showed (no display, a missing library, exec failed).
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1)) {
        return DialogOutcome::Dismissed;
    }
    return DialogOutcome::Failed;
}

}  // namespace velmora
