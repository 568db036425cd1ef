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
#include "app/error_box_child.h"
#include "app/main_form.h"
#include "app/session_end.h"
#ifndef _WIN32
#include "app/sdl_start_environment.h"
#endif
#include "app/video_driver_check.h"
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
    // Before anything else: the error box starts the program as its own box.
    if (const int status = velmora::RunAsErrorBox(argc, argv); status >= 0) return status;
    if (velmora::StartLanguage().LocaleMissing) {
        std::fputs("Velmora: the locale is not supported by the C library; texts stay in English\n",
                   stderr);
    }
    if (const std::optional<int> answered = velmora::AnswerCommandLine(argc, argv))
        return *answered;
    int started = 0;
    {
        // The video start alone sees the quieter environment; it runs before any thread does,
        // and the error box below, the controllers' threads and the browser see the user's.
#ifndef _WIN32
        const velmora::SdlStartEnvironment quietStart;
#endif
        if (!velmora::StartVideoOnADisplay()) return 1;
        velmora::CatchHangUp();
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0 || SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        velmora::ShowApplicationError("Exception", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        velmora::SessionEnd sessionEnd;
        std::unique_ptr<velmora::TMainForm> form;
        try {
            form = std::make_unique<velmora::TMainForm>();
        } catch (const std::exception& e) {
            // Errors while the window and its components are made end the program.
            velmora::ShowApplicationError(ErrorClassName(e), e.what());
            status = 1;
        }
        if (form) {
            sessionEnd.SaveOnDisplayLoss([&form] { form->SaveForLostDisplay(); });
            form->FormCreate();
            form->Run();
            sessionEnd.SaveOnDisplayLoss(nullptr);
        }
    }
    SDL_Quit();
    return status;
}
