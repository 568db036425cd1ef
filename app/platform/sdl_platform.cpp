#include "app/platform/sdl_platform.h"

#include "app/platform/sdl_desktop.h"

namespace velmora {

Platform::VideoStart SdlPlatform::StartVideo() {
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 ? VideoStart::Started
                                                           : VideoStart::Failed;
}

void SdlPlatform::PrepareWindowSurface() {
    // Where the driver has no plain framebuffer, SDL backs the window's surface with an
    // accelerated renderer, and the surface calls work as before.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
}

std::unique_ptr<Desktop> SdlPlatform::DesktopFor(SDL_Window* window) {
    return std::make_unique<SdlDesktop>(window);
}

void SdlPlatform::ShowBox(SDL_Window* owner, const std::string& caption, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), owner);
}

void SdlPlatform::RunLoop(MainLoop& loop) {
    while (!loop.Closing())
        loop.RunOnce(-1);
    loop.Finish();
}

}  // namespace velmora
