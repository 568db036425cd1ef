#include "app/platform/linux/video_driver_check.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "app/store/format_text.h"
#include "i18n/translate.h"

namespace velmora {
namespace {

bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

// libwayland finds its socket from WAYLAND_DISPLAY, relative to XDG_RUNTIME_DIR unless it
// is a full path.
bool WaylandNameable(const char* waylandDisplay, const char* runtimeDir) {
    return Set(runtimeDir) || (Set(waylandDisplay) && waylandDisplay[0] == '/');
}

}  // namespace

std::vector<std::string> DisplayDrivers(const std::vector<std::string>& compiled,
                                        bool waylandNameable) {
    std::vector<std::string> drivers;
    for (const std::string& name : compiled) {
        // "evdev" is the dummy driver with keyboard input from the devices.
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !waylandNameable) continue;
        drivers.push_back(name);
    }
    return drivers;
}

std::string NoDisplayMessage(const char* display, const char* waylandDisplay,
                             const char* runtimeDir) {
    const std::string x11 =
        Set(display) ? FormatText(Tr("the X server at DISPLAY=%s does not answer"), {display})
                     : std::string(Tr("DISPLAY is not set"));
    std::string wayland;
    if (!WaylandNameable(waylandDisplay, runtimeDir)) {
        wayland = Tr("XDG_RUNTIME_DIR is not set");
    } else {
        const std::string name = Set(waylandDisplay) ? waylandDisplay : "wayland-0";
        wayland = FormatText(Tr("no Wayland compositor at %s"),
                             {name[0] == '/' ? name : std::string(runtimeDir) + "/" + name});
    }
    // TRANSLATORS: the first %s says why X11 cannot be reached, the second why Wayland
    // cannot; keep "ssh -X" as it is typed.
    return FormatText(Tr("Velmora: no display to show its window on (X11: %s; Wayland: %s). "
                         "Start it in a desktop session, or over ssh with X forwarding (ssh -X)."),
                      {x11, wayland});
}

bool StartVideoOnADisplay() {
    if (Set(std::getenv("SDL_VIDEODRIVER"))) return true;
    const char* display = std::getenv("DISPLAY");
    const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    std::vector<std::string> compiled;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        compiled.emplace_back(SDL_GetVideoDriver(i));
    std::string list;
    for (const std::string& name :
         DisplayDrivers(compiled, WaylandNameable(waylandDisplay, runtimeDir))) {
        if (!list.empty()) list += ',';
        list += name;
    }
    // SDL tries the drivers of a comma-separated list in turn.
    if (!list.empty()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    std::fprintf(stderr, "%s\n", NoDisplayMessage(display, waylandDisplay, runtimeDir).c_str());
    return false;
}

}  // namespace velmora
