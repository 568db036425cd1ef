#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Starts SDL's video on a driver that shows windows on a screen. Unless SDL_VIDEODRIVER
// names a driver (the tests name "dummy"), SDL may not fall back to its invisible
// "offscreen" or "dummy" drivers: a game nobody can see would run until killed. When no
// display can be reached, prints one line on stderr saying so and returns false.
bool StartVideoOnADisplay();

// The parts, for tests.
// SDL's drivers in its order, less those that show nothing; "wayland" only when a Wayland
// socket can be named at all (libwayland complains on stderr otherwise).
std::vector<std::string> DisplayDrivers(const std::vector<std::string>& compiled,
                                        bool waylandNameable);
// The one line that says which displays are missing and how to get one.
std::string NoDisplayMessage(const char* display, const char* waylandDisplay,
                             const char* runtimeDir);

}  // namespace velmora
