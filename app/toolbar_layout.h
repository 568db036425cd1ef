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
constexpr std::array<ToolButtonSpec, 6> ToolButtons = {{
    // TRANSLATORS: the toolbar buttons' tooltips. Name the key in brackets as your country's
    // keyboards print it, and as the help screen's key list names it (Strg+P, Alt+Eingabe).
    {ToolButtonId::Start, 9, TrNoop("New game (F2)")},
    // TRANSLATORS: a toolbar tooltip; the key as the help screen's key list names it.
    {ToolButtonId::Pause, 32, TrNoop("Pause (Ctrl+P)")},
    // TRANSLATORS: a toolbar tooltip; the key as the help screen's key list names it
    // ("Alt+Enter" there).
    {ToolButtonId::FullScreen, 55, TrNoop("Full screen (Alt+Entr)")},
    // TRANSLATORS: a toolbar tooltip; the key as the help screen's key list names it.
    {ToolButtonId::Sound, 78, TrNoop("Sound on/off (Ctrl+S)")},
    // TRANSLATORS: a toolbar tooltip; the key as the help screen's key list names it.
    {ToolButtonId::Help, 101, TrNoop("Help (F1)")},
    // TRANSLATORS: a toolbar tooltip; the key as the help screen's key list names it.
    {ToolButtonId::Exit, 773, TrNoop("Exit (Alt+F4)")},
}};

// The narrowest strip laid out: the buttons on the left and Exit clear of them.
constexpr int ToolBarLeastWidth = 160;

// A button's left edge on a strip of the given width: Exit keeps its distance from the
// right end, the others their place from the left.
constexpr int ToolButtonLeft(size_t i, int stripWidth = ToolBarWidth) {
    if (ToolButtons[i].id != ToolButtonId::Exit) return ToolButtons[i].left;
    return ToolButtons[i].left + (stripWidth < ToolBarLeastWidth ? ToolBarLeastWidth : stripWidth) -
           ToolBarWidth;
}

// The button under (x, y) in window client coordinates, or -1.
constexpr int ToolButtonAt(int x, int y, int stripWidth = ToolBarWidth) {
    if (y < ButtonTop || y >= ButtonTop + ButtonHeight) return -1;
    for (size_t i = 0; i < ToolButtons.size(); ++i) {
        const int left = ToolButtonLeft(i, stripWidth);
        if (x >= left && x < left + ButtonWidth) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace velmora
