#pragma once

// Reading back the codes that write each letter as a group of signs followed by backslashes
// (Morse, binary, numbers): the layout of groups and separators is read here once, and each
// code says only what its groups stand for.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvirance {

// A group that stands for no letter or digit of the code being read.
struct UnknownGroup {
    std::string group;  // as written in the code
    std::size_t offset; // byte offset of its first character in the code
    std::size_t index;  // its rank among all the groups of the code, from 0
};

// How many unknown groups a DecodeResult lists; its count goes on beyond.
inline constexpr std::size_t kListedUnknownGroups = 1000;

struct DecodeResult {
    std::string text;
    std::size_t unknownCount = 0;
    // The first kListedUnknownGroups unknown groups, in the order of the code.
    std::vector<UnknownGroup> unknownGroups;
};

// The character a group stands for, or nothing when it stands for none.
using GroupReading = std::function<std::optional<char>(std::string_view group)>;

// The text of `code`, read as groups between separators. A separator is a run of backslashes,
// blanks (space, tab), slashes and line breaks (CR, LF); every other byte belongs to a group.
// A run holding backslashes ends a letter with one, a word with two and a sentence with three
// or more; the other characters of such a run are ignored. A run without backslashes, the
// layout of other tools, ends a word when it holds three blanks or more, two slashes or more,
// a slash and a blank, or a line break, and else ends a letter. In the text a word end is " ",
// a sentence end ". ", or "." when it ends the code; separators before the first group or
// after the last that end no sentence write nothing. A group that `characterOf` does not know
// is written between brackets, "[...-.-]", and counted. Linear in the size of the code.
DecodeResult readGroups(std::string_view code, const GroupReading& characterOf);

} // namespace talvirance
