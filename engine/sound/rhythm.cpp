#include "engine/sound/rhythm.h"

#include "engine/reading/groups.h"
#include "engine/text/utf8sequence.h"

#include <algorithm>

namespace talvirance {

namespace {

// Gap units in PARIS: four letter gaps and one word gap.
constexpr double kParisGapUnits = 4 * kLetterGapUnits + kWordGapUnits;

Element gapOf(GroupBreak b) {
    switch (b) {
    case GroupBreak::Letter:
        return Element::LetterGap;
    case GroupBreak::Word:
        return Element::WordGap;
    case GroupBreak::Sentence:
        break;
    }
    return Element::SentenceGap;
}

class RhythmBuilder {
public:
    explicit RhythmBuilder(Rhythm& rhythm)
        : r_(rhythm) {}

    void add(Element e, std::uint32_t groupOffset, std::uint32_t groupLength) {
        // Characters skipped between two separator runs leave one silence, the longer.
        if (isSpacing(e) && !r_.steps.empty() && isSpacing(r_.steps.back().element)) {
            if (unitsOf(e) > unitsOf(r_.steps.back().element)) {
                r_.gapUnits += unitsOf(e) - unitsOf(r_.steps.back().element);
                r_.steps.back().element = e;
            }
            return;
        }
        r_.steps.push_back({e, groupOffset, groupLength, r_.charUnits, r_.gapUnits});
        (isSpacing(e) ? r_.gapUnits : r_.charUnits) += unitsOf(e);
    }

private:
    Rhythm& r_;
};

} // namespace

std::uint32_t unitsOf(Element e) {
    switch (e) {
    case Element::Ti:
        return kTiUnits;
    case Element::Ta:
        return kTaUnits;
    case Element::SignGap:
        return kSignGapUnits;
    case Element::LetterGap:
        return kLetterGapUnits;
    case Element::WordGap:
        return kWordGapUnits;
    case Element::SentenceGap:
        break;
    }
    return kSentenceGapUnits;
}

Signs signsOf(const CodeTables& tables, const MorseOptions& look) {
    const std::string code = ValiderMorse(tables, "ET", look).text; // ti, \, ta, backslash
    return {code[0], code[2]};
}

Rhythm rhythmOf(const CodeTables& tables, std::string_view code, const MorseOptions& look) {
    const Signs signs = signsOf(tables, look);
    Rhythm rhythm;
    RhythmBuilder builder(rhythm);
    std::uint32_t lastOffset = 0;
    std::uint32_t lastLength = 0;
    forEachPiece(
        code,
        [&](std::string_view group, std::size_t offset) {
            bool marked = false;
            for (const char c : group) {
                if (c != signs.ti && c != signs.ta) {
                    // A character of several UTF-8 bytes counts once.
                    if (!isContinuationByte(static_cast<unsigned char>(c)))
                        ++rhythm.skipped;
                    continue;
                }
                const auto groupOffset = static_cast<std::uint32_t>(offset);
                const auto groupLength = static_cast<std::uint32_t>(group.size());
                if (marked)
                    builder.add(Element::SignGap, groupOffset, groupLength);
                builder.add(c == signs.ti ? Element::Ti : Element::Ta, groupOffset, groupLength);
                marked = true;
                lastOffset = groupOffset;
                lastLength = groupLength;
            }
        },
        [&](std::string_view run) { builder.add(gapOf(breakOfRun(run)), lastOffset, lastLength); });
    return rhythm;
}

Cadence cadenceOf(int wordsPerMinute, int farnsworthWpm) {
    const int c = std::clamp(wordsPerMinute, kMinWordsPerMinute, kMaxWordsPerMinute);
    const double unit = 1.2 / c;
    if (farnsworthWpm <= 0 || farnsworthWpm >= c)
        return {unit, unit};
    const double s = std::max(farnsworthWpm, kMinWordsPerMinute);
    const double gapSeconds = (60.0 * c - 37.2 * s) / (s * c);
    return {unit, gapSeconds / kParisGapUnits};
}

} // namespace talvirance
