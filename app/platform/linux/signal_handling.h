#pragma once

#include <signal.h>

#include <array>
#include <atomic>

namespace velmora {

// The signals that ask the program to end: a plain kill, Ctrl+C, and a hang-up.
inline constexpr std::array<int, 3> EndSignals{SIGTERM, SIGINT, SIGHUP};

// Runs `handler` on `sig` from now on, with the calls it interrupts restarted; `previous`,
// when given, receives the action it replaces. Whether the handler took.
bool HandleSignal(int sig, void (*handler)(int), struct sigaction* previous = nullptr);

// A pipe that a signal handler writes single bytes into: writing a byte is all a handler
// may safely do, and a thread waiting on the read end (poll, read) wakes. The write end never
// blocks, so a flood of signals cannot hang a handler.
class SignalPipe {
  public:
    SignalPipe() = default;
    ~SignalPipe() { Close(); }
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    // Whether the pipe could be made; a failed one stays closed and writes go nowhere. The
    // read end blocks unless `pollRead` (for a wait that polls it).
    bool Open(bool pollRead);
    // Closes both ends; a handler running meanwhile writes to no end.
    void Close();
    bool IsOpen() const { return readEnd_.load() >= 0; }
    int ReadEnd() const { return readEnd_.load(); }

    // One byte to the reader; async-signal-safe and errno is kept. False when it could not
    // go (no pipe, or full: then a byte waits already).
    bool Write(char byte) const;

  private:
    std::atomic<int> readEnd_{-1};
    std::atomic<int> writeEnd_{-1};
};

}  // namespace velmora
