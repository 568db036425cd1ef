#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// How many columns a character takes in a box's text: two for the wide characters of East
// Asian scripts (ideographs, kana, hangul, full-width forms), none for a combining mark, one
// for any other.
int CharacterColumns(uint32_t point);

// Breaks text into lines of at most `columns` columns (CharacterColumns), so that a message
// box showing it fits the screen in every script. Lines break at spaces, and between the
// characters of Chinese and Japanese, which set no spaces between words, but never before a
// closing mark or after an opening one (、。」 and 「); never at a no-break space (a number
// and its unit, a name and its dash), and inside a word only when it is longer than a line
// (a file path). Line breaks already in the text are kept; UTF-8 characters stay whole.
std::string WrapText(std::string_view text, size_t columns);

}  // namespace velmora
