/*
 * Splits a code into groups and separator runs, and rebuilds its text from what a caller's
 * function says each group means. Each run is reduced to counts, from which a letter, word or
 * sentence end is chosen. A line break is ambiguous, so a first pass over the code settles the
 * layout before the reading pass applies it to runs without backslashes. A separate helper cuts a
 * long code to a prefix without splitting a group where it can.
 */
#include "engine/groupes.h"

#include "engine/utf8sequence.h"

#include <algorithm>

namespace talvirance {

namespace {

// The counts of a separator run that decide what it ends.
struct RunCounts {
    std::size_t backslashes = 0;
    std::size_t blanks = 0;
    std::size_t slashes = 0;
    std::size_t bars = 0;
    std::size_t lineBreaks = 0; // CR LF, LF and a lone CR, one each
};

// Blanks that end a word in the layout of other tools ("   ").
constexpr std::size_t kWordBlanks = 3;
// Backslashes that end a sentence; runs of four or more are read as three.
constexpr std::size_t kSentenceBackslashes = 3;

RunCounts countRun(std::string_view run) {
    RunCounts counts;
    for (std::size_t i = 0; i < run.size(); ++i) {
        switch (run[i]) {
        case '\\':
            ++counts.backslashes;
            break;
        case '/':
            ++counts.slashes;
            break;
        case '|':
            ++counts.bars;
            break;
        case '\r':
            // A CR followed by LF is left for the LF to count, so "\r\n\r\n" gives 2 line breaks
            // and not 4.
            if (i + 1 == run.size() || run[i + 1] != '\n')
                ++counts.lineBreaks;
            break;
        case '\n':
            ++counts.lineBreaks;
            break;
        default:
            ++counts.blanks;
            break;
        }
    }
    return counts;
}

} // namespace

// Line breaks end letters only if every run between groups that has no backslash holds a line
// break. One plain blank between two groups, or no such run at all, gives LineEndsWord.
LineLayout lineLayoutOf(std::string_view code) {
    bool lineRuns = false;
    bool otherRuns = false;
    bool afterGroup = false;
    std::string_view lastRun;
    const auto countLastRun = [&] {
        const RunCounts counts = countRun(lastRun);
        // Runs with backslashes read the same in either layout, so they have no say.
        if (counts.backslashes > 0)
            return;
        (counts.lineBreaks > 0 ? lineRuns : otherRuns) = true;
    };
    forEachPiece(
        code,
        [&](std::string_view, std::size_t) {
            // Only the runs between two groups say how the code is laid out.
            if (!lastRun.empty())
                countLastRun();
            // A run is counted only once the next group arrives, so a final line break does not
            // affect the layout.
            lastRun = {};
            afterGroup = true;
        },
        [&](std::string_view run) {
            if (afterGroup)
                lastRun = run;
        });
    return lineRuns && !otherRuns ? LineLayout::LineEndsLetter : LineLayout::LineEndsWord;
}

// Backslashes are tested first and outrank everything else: a backslash followed by a line break
// still ends just a letter.
GroupBreak breakOfRun(std::string_view run, LineLayout layout) {
    const RunCounts counts = countRun(run);
    if (counts.backslashes >= kSentenceBackslashes)
        return GroupBreak::Sentence;
    if (counts.backslashes == 2)
        return GroupBreak::Word;
    if (counts.backslashes == 1)
        return GroupBreak::Letter;
    // With one letter per line, a single line break is the ordinary gap, so a word end takes an
    // empty line or a slash.
    if (layout == LineLayout::LineEndsLetter)
        return counts.lineBreaks >= 2 || counts.slashes >= 1 ? GroupBreak::Word
                                                             : GroupBreak::Letter;
    if (counts.blanks >= kWordBlanks || counts.slashes >= 2 ||
        (counts.slashes >= 1 && counts.blanks >= 1) || counts.bars >= 2 || counts.lineBreaks > 0)
        return GroupBreak::Word;
    return GroupBreak::Letter;
}

std::string_view leadingGroups(std::string_view code, std::size_t maxBytes) {
    if (code.size() <= maxBytes)
        return code;
    const std::string_view head = code.substr(0, maxBytes);
    const auto lastSeparator = std::find_if(head.rbegin(), head.rend(), isGroupSeparator);
    // The distance from the reverse iterator to rend() counts the separator itself: for "ab\cd"
    // and 4 bytes, the separator at index 2 gives length 3, "ab\".
    if (lastSeparator != head.rend())
        return head.substr(0, static_cast<std::size_t>(head.rend() - lastSeparator));
    // code[end] is the first byte left out, and exists because code is longer than maxBytes. While
    // it is a continuation byte the cut moves back, until the whole character is left out; the
    // result can be empty.
    std::size_t end = maxBytes;
    while (end > 0 && isContinuationByte(static_cast<unsigned char>(code[end])))
        --end;
    return code.substr(0, end);
}

DecodeResult readGroups(std::string_view code, const GroupReading& meaningOf) {
    return readGroups(code, meaningOf, lineLayoutOf(code));
}

DecodeResult readGroups(std::string_view code, const GroupReading& meaningOf, LineLayout layout) {
    DecodeResult result;
    // What the last run after a group ended, while no group has come after it.
    bool pendingRun = false;
    // Meaningful only while pendingRun is true.
    GroupBreak pending = GroupBreak::Letter;
    std::size_t groupIndex = 0;
    std::optional<std::size_t> endSignal; // offset of the group that ended the message
    forEachPiece(
        code,
        [&](std::string_view group, std::size_t offset) {
            if (endSignal) {
                // Set once, by the first group after the end signal; a signal that is the last
                // group leaves endedEarly empty.
                if (!result.endedEarly)
                    result.endedEarly = EndOfMessage{*endSignal, offset};
                return;
            }
            const std::optional<GroupMeaning> meaning = meaningOf(group);
            if (meaning && meaning->endsMessage) {
                // Returning here leaves the pending break unwritten, so a sentence end before the
                // signal still gets its closing "." below.
                endSignal = offset;
                return;
            }
            // The break is written only now that a group follows, which keeps a trailing word end
            // out of the text.
            if (pendingRun && pending == GroupBreak::Word)
                result.text += ' ';
            else if (pendingRun && pending == GroupBreak::Sentence)
                result.text += ". ";
            pendingRun = false;
            if (meaning) {
                result.text += meaning->text;
            } else {
                result.text.append("[").append(group).append("]");
                if (result.unknownGroups.size() < kListedUnknownGroups)
                    result.unknownGroups.push_back({std::string(group), offset, groupIndex});
                // Counted even when the list is full.
                ++result.unknownCount;
            }
            ++groupIndex;
        },
        [&](std::string_view run) {
            // Separators before the first group end nothing, nor those after the end.
            if (groupIndex > 0 && !endSignal) {
                pending = breakOfRun(run, layout);
                pendingRun = true;
            }
        });
    if (pendingRun && pending == GroupBreak::Sentence)
        result.text += '.';
    return result;
}

} // namespace talvirance
