#include "i18n/shown_language.h"

#include <string>

#include "i18n/translate.h"

namespace velmora {

std::string_view LanguageOfHeader(std::string_view header) {
    constexpr std::string_view Field = "Language:";
    for (size_t at = 0; at < header.size();) {
        size_t end = header.find('\n', at);
        if (end == std::string_view::npos) end = header.size();
        std::string_view line = header.substr(at, end - at);
        if (line.starts_with(Field)) {
            line.remove_prefix(Field.size());
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
                line.remove_suffix(1);
            if (!line.empty()) return line;
        }
        at = end + 1;
    }
    return "en";
}

std::string_view ShownLanguage() {
    // The header lives in the loaded catalogue as long as it is in use, so its address tells
    // whether the language changed since the last call; asked for every text drawn, this
    // reads the header again only then.
    static const char* lastHeader = nullptr;
    static std::string_view language = "en";
    const char* header = dgettext(TextDomain, "");
    if (header != lastHeader) {
        lastHeader = header;
        language = LanguageOfHeader(header);
    }
    return language;
}

}  // namespace velmora
