#include "engine/groupes.h"

#include <algorithm>

namespace talvirance {

namespace {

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

GroupBreak breakOfRun(std::string_view run) {
    const RunCounts counts = countRun(run);
    if (counts.backslashes >= kSentenceBackslashes)
        return GroupBreak::Sentence;
    if (counts.backslashes == 2)
        return GroupBreak::Word;
    if (counts.backslashes == 1)
        return GroupBreak::Letter;
    if (counts.blanks >= kWordBlanks || counts.slashes >= 2 ||
        (counts.slashes >= 1 && counts.blanks >= 1) || counts.lineBreak)
        return GroupBreak::Word;
    return GroupBreak::Letter;
}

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
    // What the last run after a group ended, while no group has come after it.
    bool pendingRun = false;
    GroupBreak pending = GroupBreak::Letter;
    std::size_t groupIndex = 0;
    forEachPiece(
        code,
        [&](std::string_view group, std::size_t offset) {
            if (pendingRun && pending == GroupBreak::Word)
                result.text += ' ';
            else if (pendingRun && pending == GroupBreak::Sentence)
                result.text += ". ";
            pendingRun = false;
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
            if (groupIndex > 0) {
                pending = breakOfRun(run);
                pendingRun = true;
            }
        });
    if (pendingRun && pending == GroupBreak::Sentence)
        result.text += '.';
    return result;
}

} // namespace talvirance
