#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

namespace velmora {

// The game's own fontconfig configuration, loaded at the first font lookup and given back
// at program exit; nullptr when fontconfig cannot load one. Every lookup of the game goes
// through it. Fontconfig's default configuration is shared with the other libraries in the
// process (the window decorations on Wayland draw their title through pango), which still
// hold patterns from its caches at exit: finalizing that one (FcFini) aborts the program.
FcConfig* GameFontConfig();

// A face file as fontconfig names it, and the style it really has.
struct FontFile {
    std::string Path;
    int Index = 0;
    bool IsBold = false;
    bool IsItalic = false;
};

// What a matched or sorted pattern names; Path is empty when it names no file.
FontFile ReadFontFile(const FcPattern* match);

// A request for a scalable face of a family and style, with the configuration's substitutions
// made; with `glyphs`, only a face that has them all fits. The caller destroys it.
FcPattern* FacePattern(FcConfig* config, const std::string& family, bool bold, bool italic,
                       FcCharSet* glyphs = nullptr);

}  // namespace velmora
