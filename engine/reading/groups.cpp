#include "engine/reading/groups.h"

#include "engine/reading/signmasks.h"
#include "engine/text/utf8sequence.h"

#include <algorithm>
#include <bit>
#include <cstdint>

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

// The first separator of `code` that is not a backslash, or code.size(): the program's own codes
// hold none. Blocks are checked whole first.
std::size_t firstLayoutSeparator(std::string_view code) {
    std::size_t pos = 0;
    for (; pos + kMaskedBytes <= code.size(); pos += kMaskedBytes)
        if (mayHoldLayoutSeparator(code.data() + pos))
            if (const std::uint64_t found = setMask(code.data() + pos, kLayoutSeparators))
                return pos + static_cast<std::size_t>(std::countr_zero(found));
    while (pos < code.size() && kLayoutSeparators.find(code[pos]) == kLayoutSeparators.npos)
        ++pos;
    return pos;
}

} // namespace

LayoutEvidence layoutEvidenceOf(std::string_view part, bool groupFollows,
                                const LayoutEvidence& before) {
    LayoutEvidence evidence = before;
    const std::size_t first = firstLayoutSeparator(part);
    if (first == part.size())
        return evidence;
    // The runs before it hold backslashes and say nothing: the layout is read from the group
    // before its run on.
    std::size_t pos = first;
    while (pos > 0 && isGroupSeparator(part[pos - 1]))
        --pos;
    while (pos > 0 && !isGroupSeparator(part[pos - 1]))
        --pos;
    // Only the runs between two groups say how the code is laid out.
    for (pos = pieceEnd(part, pos, true); pos < part.size();) {
        const std::size_t runStart = pieceEnd(part, pos, false);
        pos = pieceEnd(part, runStart, true);
        if (runStart == part.size() || (pos == part.size() && !groupFollows))
            break;
        const std::string_view run = part.substr(runStart, pos - runStart);
        const RunCounts counts = countRun(run);
        if (counts.backslashes > 0)
            continue;
        if (counts.lineBreaks > 0) {
            evidence.lineRuns = true;
            continue;
        }
        evidence.wordRun = true;
        if (run == " ")
            evidence.singleBlank = true;
        else if (!evidence.blankLetters && breakOfRun(run) == GroupBreak::Letter)
            evidence.blankLetters = evidence.singleBlank;
        if (evidence.blankLetters)
            return evidence;
    }
    return evidence;
}

bool holdsLayoutSeparator(std::string_view code) {
    return firstLayoutSeparator(code) != code.size();
}

LineLayout layoutOfEvidence(const LayoutEvidence& evidence) {
    if (evidence.lineRuns && !evidence.wordRun)
        return LineLayout::LineEndsLetter;
    return evidence.blankLetters.value_or(false) ? LineLayout::BlankEndsLetter
                                                 : LineLayout::LineEndsWord;
}

LineLayout lineLayoutOf(std::string_view code) {
    return layoutOfEvidence(layoutEvidenceOf(code, false));
}

std::size_t lastGroupStart(std::string_view code) {
    for (std::size_t pos = code.size(); pos > 1; --pos)
        if (!isGroupSeparator(code[pos - 1]) && isGroupSeparator(code[pos - 2]))
            return pos - 1;
    return 0;
}

GroupBreak breakOfRun(std::string_view run, LineLayout layout) {
    const RunCounts counts = countRun(run);
    if (counts.backslashes >= kSentenceBackslashes)
        return GroupBreak::Sentence;
    if (counts.backslashes == 2)
        return GroupBreak::Word;
    if (counts.backslashes == 1)
        return GroupBreak::Letter;
    if (counts.slashes >= 2 && counts.blanks >= 1)
        return GroupBreak::Sentence;
    if (layout == LineLayout::BlankEndsLetter)
        return run == " " ? GroupBreak::Letter : GroupBreak::Word;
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
    if (lastSeparator != head.rend())
        return head.substr(0, static_cast<std::size_t>(head.rend() - lastSeparator));
    std::size_t end = maxBytes;
    while (end > 0 && isContinuationByte(static_cast<unsigned char>(code[end])))
        --end;
    return code.substr(0, end);
}

} // namespace talvirance
