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
// executable: the path of the running program (/proc/self/exe), used to find the build
// tree's own catalogues when the program runs from there.
LanguageStart StartLanguage(const std::string& executable = "/proc/self/exe");

// The catalogue folder for a program at executable: the build tree's po/locale when the
// program lies inside a build tree that has one; else share/locale under the prefix the
// program is installed in (<prefix>/bin or <prefix>/games); else the configured folder.
std::string CatalogueFolderFor(const std::string& executable);

}  // namespace velmora
