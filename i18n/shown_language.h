#pragma once

#include <string_view>

namespace velmora {

// The language the game's texts are shown in, as its catalogue names it ("de", "zh_CN"), or
// "en" when no catalogue is in use. Fonts follow it rather than the locale: a Chinese player
// on an English desktop reads Chinese in Chinese letter forms. The result stays valid until
// the language changes.
std::string_view ShownLanguage();

// The language from a catalogue's header entry (the text gettext gives for ""): its
// "Language:" field, or "en" when there is none.
std::string_view LanguageOfHeader(std::string_view header);

}  // namespace velmora
