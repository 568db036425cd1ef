#pragma once

#include <fontconfig/fontconfig.h>

namespace velmora {

// The game's own fontconfig configuration, loaded at the first font lookup and given back
// at program exit; nullptr when fontconfig cannot load one. Every lookup of the game goes
// through it. Fontconfig's default configuration is shared with the other libraries in the
// process (the window decorations on Wayland draw their title through pango), which still
// hold patterns from its caches at exit: finalizing that one (FcFini) aborts the program.
FcConfig* GameFontConfig();

}  // namespace velmora
