#include "engine/groupes.h"

namespace talvirance {

namespace {

enum class Break { None, Letter, Word, Sentence };

// The bytes that separate groups; every other byte, those of UTF-8 sequences included, is
// part of a group.
constexpr bool isSeparator(char c) {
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

// The counts of a separator run that decide what it ends.
struct RunCounts {
    std::size_t backslashes = 0;
    std::size_t blanks = 0;
    std::size_t slashes = 0;
    bool lineBreak = false;
};

// Blanks that end a word in the layout of other tools ("   ").
constexpr std::size_t kWordBlanks = 3;
// Backslashes that end a sentence; runs of four or more are read as three.
constexpr std::size_t kSentenceBackslashes = 3;

Break breakOf(const RunCounts& run) {
    if (run.backslashes >= kSentenceBackslashes)
        return Break::Sentence;
    if (run.backslashes == 2)
        return Break::Word;
    if (run.backslashes == 1)
        return Break::Letter;
    if (run.blanks >= kWordBlanks || run.slashes >= 2 || (run.slashes >= 1 && run.blanks >= 1) ||
        run.lineBreak)
        return Break::Word;
    return Break::Letter;
}

RunCounts countRun(std::string_view run) {
    RunCounts counts;
    for (const char c : run) {
        switch (c) {
        case '\\':
            ++counts.backslashes;
            break;
        case '/':
            ++counts.slashes;
            break;
        case '\r':
        case '\n':
            counts.lineBreak = true;
            break;
        default:
            ++counts.blanks;
            break;
        }
    }
    return counts;
}

} // namespace

DecodeResult readGroups(std::string_view code, const GroupReading& characterOf) {
    DecodeResult result;
    Break pending = Break::None; // what the last run after a group ended
    std::size_t groupIndex = 0;
    std::size_t pos = 0;
    while (pos < code.size()) {
        std::size_t end = pos;
        const bool separator = isSeparator(code[pos]);
        while (end < code.size() && isSeparator(code[end]) == separator)
            ++end;
        const std::string_view piece = code.substr(pos, end - pos);
        if (separator) {
            // Separators before the first group end nothing.
            if (groupIndex > 0)
                pending = breakOf(countRun(piece));
        } else {
            if (pending == Break::Word)
                result.text += ' ';
            else if (pending == Break::Sentence)
                result.text += ". ";
            pending = Break::None;
            if (const std::optional<char> character = characterOf(piece)) {
                result.text += *character;
            } else {
                result.text.append("[").append(piece).append("]");
                if (result.unknownGroups.size() < kListedUnknownGroups)
                    result.unknownGroups.push_back({std::string(piece), pos, groupIndex});
                ++result.unknownCount;
            }
            ++groupIndex;
        }
        pos = end;
    }
    if (pending == Break::Sentence)
        result.text += '.';
    return result;
}

} // namespace talvirance
