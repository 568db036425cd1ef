#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

#include "media/display/font_file.h"

namespace velmora {

// The game's own fontconfig configuration, loaded at the first font lookup and given back
// at program exit; nullptr when fontconfig cannot load one. Every lookup of the game goes
// through it. Fontconfig's default configuration is shared with the other libraries in the
// process (the window decorations on Wayland draw their title through pango), which still
// hold patterns from its caches at exit: finalizing that one (FcFini) aborts the program.
FcConfig* GameFontConfig();

// What a matched or sorted pattern names; Path is empty when it names no file.
FontFile ReadFontFile(const FcPattern* match);

// A request for a scalable face of a family and style, with the configuration's substitutions
// made; with `glyphs`, only a face that has them all fits. The caller destroys it.
FcPattern* FacePattern(FcConfig* config, const std::string& family, bool bold, bool italic,
                       FcCharSet* glyphs = nullptr);

}  // namespace velmora
