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

// The bytes that separate groups: backslashes, blanks (space, tab), slashes and line breaks
// (CR, LF). Every other byte, those of UTF-8 sequences included, is part of a group.
constexpr bool isGroupSeparator(char c) {
    switch (c) {
    case '\\':
    case ' ':
    case '\t':
    case '/':
    case '\r':
    case '\n':
        return true;
    default:
        return false;
    }
}

// Splits `code` into its groups and the runs of separators between them, first to last:
// onGroup(group, offset of its first byte) and onSeparators(run).
template <class OnGroup, class OnSeparators>
void forEachPiece(std::string_view code, OnGroup&& onGroup, OnSeparators&& onSeparators) {
    std::size_t pos = 0;
    while (pos < code.size()) {
        const bool separator = isGroupSeparator(code[pos]);
        std::size_t end = pos + 1;
        while (end < code.size() && isGroupSeparator(code[end]) == separator)
            ++end;
        const std::string_view piece = code.substr(pos, end - pos);
        if (separator)
            onSeparators(piece);
        else
            onGroup(piece, pos);
        pos = end;
    }
}

// What a run of separators ends. A run holding backslashes ends a letter with one, a word with
// two and a sentence with three or more; the other characters of such a run are ignored. A run
// without backslashes, the layout of other tools, ends a word when it holds three blanks or
// more, two slashes or more, a slash and a blank, or a line break, and else ends a letter.
enum class GroupBreak { Letter, Word, Sentence };
GroupBreak breakOfRun(std::string_view run);

// The first `maxBytes` bytes of `code` (all of it when no longer), cut just after the last
// separator among them so that no group is split; without one, cut before the continuation
// bytes of a UTF-8 sequence so that no character is split.
std::string_view leadingGroups(std::string_view code, std::size_t maxBytes);

// The character a group stands for, or nothing when it stands for none.
using GroupReading = std::function<std::optional<char>(std::string_view group)>;

// The text of `code`, read as groups between runs of separators (isGroupSeparator), each run
// ending what breakOfRun says. In the text a word end is " ",
// a sentence end ". ", or "." when it ends the code; separators before the first group or
// after the last that end no sentence write nothing. A group that `characterOf` does not know
// is written between brackets, "[...-.-]", and counted. Linear in the size of the code.
DecodeResult readGroups(std::string_view code, const GroupReading& characterOf);

} // namespace talvirance
