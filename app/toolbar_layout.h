#pragma once

#include <array>

#include "game/screen_geometry.h"
#include "i18n/translate.h"

namespace velmora {

// The command strip above the drawing surface: its size, colour and controls.
constexpr int ToolBarWidth = SurfaceWidth;
constexpr int ButtonTop = 2;
constexpr int ButtonWidth = 23;
constexpr int ButtonHeight = 22;
constexpr int ToolBarRed = 192;
constexpr int ToolBarGreen = 220;
constexpr int ToolBarBlue = 192;

enum class ToolButtonId { Start, Pause, FullScreen, Sound, Help, Exit };

struct ToolButtonSpec {
    ToolButtonId id;
    int left;
    const char* hint;  // in English; shown through Tr
};

// Left to right; the separators between them are gaps of the toolbar's colour.
// TRANSLATORS: the toolbar buttons' tooltips; keep the key in brackets as it is.
constexpr std::array<ToolButtonSpec, 6> ToolButtons = {{
    {ToolButtonId::Start, 9, TrNoop("New game (F2)")},
    {ToolButtonId::Pause, 32, TrNoop("Pause (Ctrl+P)")},
    {ToolButtonId::FullScreen, 55, TrNoop("Full screen (Alt+Entr)")},
    {ToolButtonId::Sound, 78, TrNoop("Sound on/off (Ctrl+S)")},
    {ToolButtonId::Help, 101, TrNoop("Help (F1)")},
    {ToolButtonId::Exit, 773, TrNoop("Exit (Alt+F4)")},
}};

// The button under (x, y) in window client coordinates, or -1.
constexpr int ToolButtonAt(int x, int y) {
    if (y < ButtonTop || y >= ButtonTop + ButtonHeight) return -1;
    for (size_t i = 0; i < ToolButtons.size(); ++i) {
        if (x >= ToolButtons[i].left && x < ToolButtons[i].left + ButtonWidth) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace velmora
