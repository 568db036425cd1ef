#pragma once

#include <libintl.h>

namespace velmora {

// The catalogue every text of the game is looked up in.
inline constexpr const char* TextDomain = "velmora";

// The player's language's version of an English text, or the text itself when the language
// has no catalogue or the catalogue lacks it. The English text is the message id, so with no
// catalogue every text reads exactly as written in the source. The result lives as long as
// the program.
inline const char* Tr(const char* english) {
    return dgettext(TextDomain, english);
}

// Marks a text for the catalogue template where it is stored now and translated later with
// Tr (a table of constant texts, an error raised in one place and shown in another).
constexpr const char* TrNoop(const char* english) {
    return english;
}

}  // namespace velmora
