#include "engine/groupes.h"

#include <algorithm>

namespace talvirance {

namespace {

enum class Break { None, Letter, Word, Sentence };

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

std::string_view leadingGroups(std::string_view code, std::size_t maxBytes) {
    if (code.size() <= maxBytes)
        return code;
    const std::string_view head = code.substr(0, maxBytes);
    const auto lastSeparator = std::find_if(head.rbegin(), head.rend(), isGroupSeparator);
    if (lastSeparator != head.rend())
        return head.substr(0, static_cast<std::size_t>(head.rend() - lastSeparator));
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(code[end]) & 0xC0) == 0x80)
        --end;
    return code.substr(0, end);
}

DecodeResult readGroups(std::string_view code, const GroupReading& characterOf) {
    DecodeResult result;
    Break pending = Break::None; // what the last run after a group ended
    std::size_t groupIndex = 0;
    forEachPiece(
        code,
        [&](std::string_view group, std::size_t offset) {
            if (pending == Break::Word)
                result.text += ' ';
            else if (pending == Break::Sentence)
                result.text += ". ";
            pending = Break::None;
            if (const std::optional<char> character = characterOf(group)) {
                result.text += *character;
            } else {
                result.text.append("[").append(group).append("]");
                if (result.unknownGroups.size() < kListedUnknownGroups)
                    result.unknownGroups.push_back({std::string(group), offset, groupIndex});
                ++result.unknownCount;
            }
            ++groupIndex;
        },
        [&](std::string_view run) {
            // Separators before the first group end nothing.
            if (groupIndex > 0)
                pending = breakOf(countRun(run));
        });
    if (pending == Break::Sentence)
        result.text += '.';
    return result;
}

} // namespace talvirance
