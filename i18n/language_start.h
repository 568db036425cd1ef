#pragma once

#include <string>

namespace velmora {

// How the program's language was set up at start-up.
struct LanguageStart {
    // The locale's message category could not be set from the environment (a language
    // named there whose locale is not installed): the texts stay in English.
    bool LocaleMissing = false;
    // The folder the catalogues are looked up in.
    std::string CatalogueFolder;
};

// Takes the language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and binds the
// game's catalogue folder. Only the message category of the locale is set: number formats
// and character classes stay those of the "C" locale, so traces, settings files and parsing
// read the same in every language. Call once at program start, before any text is shown.
// The catalogues are looked up from the running program's path (CatalogueFolderFor).
LanguageStart StartLanguage();

// The path of the running program, as this system tells it.
std::string RunningProgramPath();

// The catalogue folder for a program at executable: the build tree's po/locale when the
// program lies inside a build tree that has one; else on Linux share/locale under the prefix
// the program is installed in (<prefix>/bin or <prefix>/games), on Windows "locale" beside
// the program; else the configured folder (on Windows "locale").
std::string CatalogueFolderFor(const std::string& executable);

}  // namespace velmora
