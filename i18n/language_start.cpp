#include "i18n/language_start.h"

#include <libintl.h>

#include <clocale>

#include "i18n/translate.h"

namespace velmora {

LanguageStart StartLanguage() {
    LanguageStart start;
    // A locale named in the environment but not installed leaves the C locale in place, and
    // gettext then shows every text in English, as every desktop program does on that system.
    start.LocaleMissing = std::setlocale(LC_MESSAGES, "") == nullptr;
    start.CatalogueFolder = CatalogueFolderFor(RunningProgramPath());
    bindtextdomain(TextDomain, start.CatalogueFolder.c_str());
    // The catalogues are UTF-8 and the text engine draws UTF-8, whatever the character set of
    // the locale's ctype category (left at "C").
    bind_textdomain_codeset(TextDomain, "UTF-8");
    // The C library's own texts (strerror's reasons, joined to the store's errors) come from
    // its catalogue; with ctype left at "C" they would lose every letter beyond ASCII.
    bind_textdomain_codeset("libc", "UTF-8");
    textdomain(TextDomain);
    return start;
}

}  // namespace velmora
