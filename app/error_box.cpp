#include "app/error_box.h"

#include <SDL.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/dialog_process.h"
#include "app/error_box_child.h"
#include "app/signal_handling.h"
#include "app/text_wrap.h"

#include "i18n/translate.h"

namespace velmora {
namespace {

void EndBoxGroup(int) {
    kill(0, SIGKILL);
}

constexpr const char* ChildFlag = "--error-box";

// Lines of at most this many characters: the box stays well inside an 800 px wide screen.
constexpr size_t BoxLineLength = 72;

// Tries the desktop's own dialog tools, then SDL's box, each in a child process of its own
// (so that a signal can close it and it never outlives the program). The text is on stderr
// already, which is all there is when none can be shown.
void ShowBox(const std::string& caption, const std::string& message) {
    const std::string text = WrapText(message, BoxLineLength);
    const std::vector<std::vector<std::string>> tools = {
        {FindOnPath("zenity"), "--error", "--title=" + caption, "--no-markup", "--text=" + text},
        {FindOnPath("kdialog"), "--title", caption, "--error", text},
        {"/proc/self/exe", ChildFlag, caption, text},
    };
    for (const auto& tool : tools) {
        if (RunDialog(tool) != DialogOutcome::Failed) return;
    }
}

}  // namespace

void ShowErrorBox(SDL_Window*, const std::string& message) {
    std::fprintf(stderr, "Velmora: %s\n", message.c_str());
    ShowBox("Velmora", message);
}

void ShowApplicationError(const std::string& errorClass, const std::string& message) {
    const std::string text = "Exception " + errorClass + ": " + message;
    // TRANSLATORS: the caption of the box shown when the program cannot start.
    const char* caption = Tr("Application Error");
    std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
    ShowBox(caption, text);
}

int RunAsErrorBox(int argc, char** argv) {
    if (argc != 4 || std::strcmp(argv[1], ChildFlag) != 0) return -1;
    // SDL shows its X11 box from a process of its own: when this one is told to end (the
    // program closes the box, or died), the whole group goes.
    for (const int sig : EndSignals)
        HandleSignal(sig, EndBoxGroup);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, argv[2], argv[3], nullptr) == 0 ? 0 : 2;
}

}  // namespace velmora
