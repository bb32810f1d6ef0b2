#pragma once

// Where a message may be cut so that the pieces can be coded one after the other, for inputs
// too large to hold whole.

#include <cstddef>
#include <string_view>

namespace talvirance {

// The last place in `text` that lies between two ASCII letters, the second of them followed
// in `text` by a byte that does not begin a combining mark, or 0 when there is none.
// Coding the text before it and the text after it with ValiderMorse, ValiderDecalage,
// ValiderInvers or ValiderBinaire, and joining the two codes, gives the code of the whole:
// there no UTF-8 sequence is split, no combining mark is parted from its letter, neither
// piece has a space to trim at the cut, and the second piece starts with a plain letter,
// whose entry never starts with a backslash, so no run of separators spans the cut. (A
// letter that a mark follows may compose into a character without an entry, such as z and
// U+030C into ž: its piece would then start with the separators after it.) ValiderRenvers of
// the two pieces, the second first, gives the reversed whole: the cut parts no character and
// no line break.
std::size_t lastCodingCut(std::string_view text);

// The first such place in `text`, or 0 when there is none.
std::size_t firstCodingCut(std::string_view text);

// A cut reads the byte before it and the two from it on: a search of a text that has grown
// finds every cut when it starts this many bytes before where the last search ended.
inline constexpr std::size_t kCutReach = 2;

} // namespace talvirance
