/*
 * Installs signal handlers and keeps a pipe a handler can write to, with each end held in an
 * atomic. Open makes a close-on-exec pipe whose write end does not block. A handler calls Write to
 * put one byte in, and a waiting thread watches ReadEnd. Close sets each end to -1 before closing
 * it, so a later Write finds -1 and returns false.
 */
#include "app/platform/linux/signal_handling.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {

// Write loads the end from inside a handler, which stays async-signal-safe only if the atomic
// takes no lock.
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads the pipe's ends");

bool HandleSignal(int sig, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Other threads' calls go on as they would without the handler.
    action.sa_flags = SA_RESTART;
    return ::sigaction(sig, &action, previous) == 0;
}

bool SignalPipe::Open(bool pollRead) {
    Close();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    if (pollRead) ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    return true;
}

void SignalPipe::Close() {
    // Taking the descriptor out before closing it means no caller can close it twice.
    const int read = readEnd_.exchange(-1);
    const int write = writeEnd_.exchange(-1);
    if (read >= 0) ::close(read);
    if (write >= 0) ::close(write);
}

bool SignalPipe::Write(char byte) const {
    const int end = writeEnd_.load();
    if (end < 0) return false;
    // A failed write sets errno, so it is put back for the code the signal interrupted.
    const int saved = errno;
    const bool sent = ::write(end, &byte, 1) == 1;
    errno = saved;
    return sent;
}

}  // namespace velmora
