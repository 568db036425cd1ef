#pragma once

#include <filesystem>

namespace velmora {

// The file that stands for the settings key: `<config>/Korvelt/Velmora.reg`, where <config>
// is $XDG_CONFIG_HOME, or `<home>/.config` when that is unset, empty or not an absolute
// path; <home> is $HOME, or the home folder of the user's account entry when $HOME is
// unset, empty or relative. Empty when no home folder is known: then nothing is stored.
std::filesystem::path SettingsFilePath();

// The same rule over given values (null for unset), as SettingsFilePath applies it.
std::filesystem::path SettingsFilePath(const char* xdgConfigHome, const char* home,
                                       const char* accountHome);

}  // namespace velmora
