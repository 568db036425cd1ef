// Velmora: the program entry. It creates the main window, runs its message loop until the
// window closes, and ends.
#include <SDL.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "app/command_line.h"
#include "app/error_box.h"
#include "app/main_form.h"
#include "app/platform/platform.h"
#include "i18n/language_start.h"

namespace {

// The name of an error's class as the error box shows it: the class alone, no namespace.
std::string ErrorClassName(const std::exception& e) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : typeid(e).name();
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

int main(int argc, char** argv) {
    velmora::Platform& platform = velmora::ThisPlatform();
    // Before anything else: the platform may have started the program for a job of its own.
    if (const int status = platform.RunOwnJob(argc, argv); status >= 0) return status;
    if (velmora::StartLanguage().LocaleMissing) {
        std::fputs("Velmora: the locale is not supported by the C library; texts stay in English\n",
                   stderr);
    }
    if (const std::optional<int> answered = velmora::AnswerCommandLine(argc, argv))
        return *answered;
    switch (platform.StartVideo()) {
        case velmora::Platform::VideoStart::Started:
            break;
        case velmora::Platform::VideoStart::NoDisplay:
            return 1;
        case velmora::Platform::VideoStart::Failed:
            velmora::ShowApplicationError(platform, "Exception", SDL_GetError());
            return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        velmora::ShowApplicationError(platform, "Exception", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        std::unique_ptr<velmora::TMainForm> form;
        try {
            form = std::make_unique<velmora::TMainForm>(platform);
        } catch (const std::exception& e) {
            // Errors while the window and its components are made end the program.
            velmora::ShowApplicationError(platform, ErrorClassName(e), e.what());
            status = 1;
        }
        if (form) {
            platform.WatchSession([&form] { form->SaveForLostDisplay(); });
            form->FormCreate();
            form->Run();
            platform.StopWatchingSession();
        }
    }
    SDL_Quit();
    return status;
}
