#pragma once

#include <string_view>

namespace velmora {

// The key the game keeps its values in, below the current user's root.
inline constexpr std::string_view SettingsKey = "\\Software\\Korvelt\\Velmora";

// The names of the values in that key.
inline constexpr std::string_view HiScoreValue = "HiScore";
inline constexpr std::string_view SoundValue = "Sound";
inline constexpr std::string_view WinLeftValue = "WinLeft";
inline constexpr std::string_view WinTopValue = "WinTop";
// The window's whole-number zoom on HiDPI screens.
inline constexpr std::string_view ZoomValue = "Zoom";

}  // namespace velmora
