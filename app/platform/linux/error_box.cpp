#include "app/platform/linux/error_box.h"

#include <SDL.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/platform/linux/dialog_process.h"
#include "app/platform/linux/signal_handling.h"
#include "app/text_wrap.h"

namespace velmora {
namespace {

void EndBoxGroup(int) {
    kill(0, SIGKILL);
}

constexpr const char* ChildFlag = "--error-box";

// Lines of at most this many columns, a wide character of Chinese, Japanese or Korean taking
// two: in the boxes' fonts (about 7 px a column in SDL's) the box stays well inside the
// 800 px the game's window needs, in every script.
constexpr size_t BoxColumns = 72;

}  // namespace

// Tries the desktop's own dialog tools, then SDL's box. The text is on stderr already, which is
// all there is when none can be shown.
void ShowErrorBoxWithTools(const std::string& caption, const std::string& message) {
    const std::string text = WrapText(message, BoxColumns);
    const std::vector<std::vector<std::string>> tools = {
        {FindOnPath("zenity"), "--error", "--title=" + caption, "--no-markup", "--text=" + text},
        {FindOnPath("kdialog"), "--title", caption, "--error", text},
        {"/proc/self/exe", ChildFlag, caption, text},
    };
    for (const auto& tool : tools) {
        if (RunDialog(tool) != DialogOutcome::Failed) return;
    }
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
