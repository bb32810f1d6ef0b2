#pragma once

// Where a message may be cut so that the pieces can be coded one after the other, for inputs
// too large to hold whole.

#include <cstddef>
#include <string_view>

namespace talvirance {

// The last place in `text` that lies between two ASCII letters, or 0 when there is none.
// Coding the text before it and the text after it with ValiderMorse, ValiderDecalage,
// ValiderInvers or ValiderBinaire, and joining the two codes, gives the code of the whole:
// there no UTF-8 sequence is split, no combining mark is parted from its letter, neither
// piece has a space to trim at the cut, and the entry of a letter never starts with a
// backslash, so no run of separators spans it. ValiderRenvers of the two pieces, the second
// first, gives the reversed whole: the cut parts no character and no line break.
std::size_t lastCodingCut(std::string_view text);

// The first such place in `text`, or 0 when there is none.
std::size_t firstCodingCut(std::string_view text);

} // namespace talvirance
