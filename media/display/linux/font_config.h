#pragma once

#include <fontconfig/fontconfig.h>

#include <string>
#include <string_view>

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

// A request for a scalable face of a family and style for texts in a language (as the
// catalogues name it: "zh_CN"), with the configuration's substitutions made; with `glyphs`,
// only a face that has them all fits. The language is the game's, not the locale's that
// fontconfig would take by default. The caller destroys it.
FcPattern* FacePattern(FcConfig* config, const std::string& family, bool bold, bool italic,
                       std::string_view language, FcCharSet* glyphs = nullptr);

// A catalogue's language name as fontconfig writes languages: "zh_CN" is "zh-cn".
std::string FontconfigLanguage(std::string_view language);

}  // namespace velmora
