#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// Two things SDL's start does on Linux that the game never uses, each costing time before
// the window and memory for the whole run:
// - Xlib's local input method parses the locale's whole Compose table (about half a
//   megabyte of heap and several milliseconds) for composed text input; the game reads
//   keys, never text. An empty table keeps key presses exactly as they are.
// - With no session bus to reach, libdbus autolaunches one (dbus-launch), which outlives
//   the game. A bus made for the game alone serves it nothing: SDL asks the session bus
//   to hold off the screen saver (X11's own screen-saver extension does that too) and
//   looks there for input-method services, which only a desktop's own bus has.
//
// The variables that keep both out: XCOMPOSEFILE names an empty file; the bus address is
// set to one that never autolaunches, but only when no session bus is known (no address
// and no user bus socket), so that a running bus is still used.
using EnvironmentLookup = std::function<const char*(const char*)>;
std::vector<std::pair<std::string, std::string>> QuietStartVariables(
    const EnvironmentLookup& lookup, bool userBusSocketExists);

// Whether $XDG_RUNTIME_DIR/bus is a socket: where libdbus finds a systemd user bus.
bool UserBusSocketExists(const char* runtimeDir);

// Sets QuietStartVariables for SDL's video start and puts the environment back as it was
// when it goes, so that the programs the game starts later (the web browser, the error
// box) see the user's own. Made and dropped while the program has one thread only: the
// environment is not safe to change under a thread that reads it.
class SdlStartEnvironment {
  public:
    SdlStartEnvironment();
    ~SdlStartEnvironment();
    SdlStartEnvironment(const SdlStartEnvironment&) = delete;
    SdlStartEnvironment& operator=(const SdlStartEnvironment&) = delete;

  private:
    // Each variable changed, with its value before (none: it was unset).
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace velmora
