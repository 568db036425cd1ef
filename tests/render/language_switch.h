#pragma once

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "i18n/translate.h"
#include "tests/support/test_environment.h"

namespace velmora::test {

// Switches the game's texts to a language's catalogue in folder, as the environment would at
// start-up.
inline void UseLanguage(const std::string& language, const char* folder = VELMORA_TEST_LOCALEDIR) {
    test::SetEnvironment("LANGUAGE", language.c_str());
    // LANGUAGE counts only when the message category is not the plain C locale.
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    bindtextdomain(TextDomain, folder);
    bind_textdomain_codeset(TextDomain, "UTF-8");
    // Setting the domain again makes gettext forget the translations it looked up.
    textdomain(TextDomain);
}

inline void UseEnglish() {
    test::SetEnvironment("LANGUAGE", nullptr);
    std::setlocale(LC_MESSAGES, "C");
    textdomain(TextDomain);
}

}  // namespace velmora::test
