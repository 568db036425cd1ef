#include "app/platform/linux/linux_platform.h"

#include "app/platform/linux/error_box.h"
#include "app/platform/linux/sdl_start_environment.h"
#include "app/platform/linux/video_driver_check.h"
#include "app/platform/linux/wayland/wayland_desktop.h"
#include "app/platform/linux/x11/x11_desktop.h"
#include "app/platform/sdl_desktop.h"

namespace velmora {
namespace {

bool DriverIs(const char* name) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcasecmp(driver, name) == 0;
}

}  // namespace

Platform& ThisPlatform() {
    static LinuxPlatform platform;
    return platform;
}

int LinuxPlatform::RunOwnJob(int argc, char** argv) {
    return RunAsErrorBox(argc, argv);
}

Platform::VideoStart LinuxPlatform::StartVideo() {
    // The video start alone sees the quieter environment; it runs before any thread does,
    // and the error box, the controllers' threads and the browser see the user's.
    const SdlStartEnvironment quietStart;
    if (!StartVideoOnADisplay()) return VideoStart::NoDisplay;
    CatchHangUp();
    return SdlPlatform::StartVideo();
}

void LinuxPlatform::WatchSession(std::function<void()> saveWithoutDisplay) {
    session_.emplace();
    session_->SaveOnDisplayLoss(std::move(saveWithoutDisplay));
}

void LinuxPlatform::StopWatchingSession() {
    if (session_) session_->SaveOnDisplayLoss(nullptr);
    session_.reset();
}

void LinuxPlatform::PrepareWindowSurface() {
    // X11 gives a plain framebuffer with no GL context, the cheapest way there. Wayland has no
    // plain framebuffer: SDL backs the surface with an accelerated renderer instead.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, DriverIs("x11") ? "0" : "1");
}

std::unique_ptr<Desktop> LinuxPlatform::DesktopFor(SDL_Window* window) {
    if (DriverIs("x11")) return std::make_unique<X11Desktop>(window);
    if (DriverIs("wayland")) return std::make_unique<WaylandDesktop>(window);
    return std::make_unique<SdlDesktop>(window);
}

bool LinuxPlatform::HintWindowsWork() const {
    // SDL 2.26 makes a Wayland tooltip a popup of the main window's shell surface, which
    // libdecor's decorated windows do not have (the compositor then drops the connection).
    if (!DriverIs("x11")) return false;
    // Under XWayland (an X client of a Wayland session) the compositor puts the pointer
    // into the new hint window: the main window sees the pointer leave, which hides the
    // hint, and the hint flickers every time it is due.
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const char* session = SDL_getenv("XDG_SESSION_TYPE");
    return (wayland == nullptr || *wayland == '\0') &&
           (session == nullptr || SDL_strcmp(session, "wayland") != 0);
}

void LinuxPlatform::ShowBox(SDL_Window*, const std::string& caption, const std::string& text) {
    ShowErrorBoxWithTools(caption, text);
}

}  // namespace velmora
