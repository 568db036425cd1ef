/*
 * Finds the Win32 handle behind an SDL window to measure its frame, and turns the monitor's DPI
 * into a whole-number scale.
 */
#include "app/platform/windows/win32_desktop.h"

#include <SDL_syswm.h>
#include <windows.h>

namespace velmora {
namespace {

// The DPI at which Windows draws at 100 %.
constexpr float StandardDpi = 96.0f;

// nullptr when the info query fails or SDL's window is not on its Windows driver; Borders then
// answers zero borders.
HWND WindowHandle(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WINDOWS) {
        return nullptr;
    }
    return info.info.win.window;
}

}  // namespace

FrameBorders Win32Desktop::Borders() const {
    const HWND window = WindowHandle(window_);
    RECT outer;
    RECT client;
    POINT origin{0, 0};
    if (window == nullptr || !GetWindowRect(window, &outer) || !GetClientRect(window, &client) ||
        !ClientToScreen(window, &origin)) {
        return {};
    }
    // origin is the client area's top-left corner on the screen, and client.right is the client
    // width because GetClientRect starts at 0. For example, outer left 100 and origin 108 give a
    // left border of 8.
    FrameBorders b;
    b.left = static_cast<int>(origin.x - outer.left);
    b.top = static_cast<int>(origin.y - outer.top);
    b.right = static_cast<int>(outer.right - (origin.x + client.right));
    b.bottom = static_cast<int>(outer.bottom - (origin.y + client.bottom));
    return b;
}

int Win32Desktop::Scale() const {
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Uses the horizontal DPI of the window's monitor, or display 0 when the index is unknown. No
    // DPI gives 0.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, nullptr, &dpi, nullptr) != 0 || dpi <= 0) {
        return 0;
    }
    // Truncates: 144 DPI (150 %) gives 1, and 192 gives 2.
    return static_cast<int>(dpi / StandardDpi);
}

}  // namespace velmora
