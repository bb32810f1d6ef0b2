/*
 * Walks the message with forEachPictureChar() and files each character under the report field that
 * its rule's effect selects. The tallies write straight into the report's own lists, while
 * capitals and line breaks are plain counters. The walk returns the number of trimmed spaces,
 * which is added once it is over.
 */
#include "engine/report/picturereport.h"

#include "engine/report/tally.h"

namespace talvirance {

LossReport reportPictureLosses(const CodeTables& tables, PictureCode code,
                               std::string_view message) {
    LossReport report;
    // A tally remembers positions in its list, so nothing may be inserted ahead of its items while
    // counting goes on: a "," at 0 would move to 1 and its next count go to the wrong item. The
    // trimmed spaces therefore wait for the end.
    Tally<CharCount> vanished(report.vanished);
    Tally<CharChange> folded(report.accentsFolded);
    Tally<CharCount> sentenceEnds(report.sentenceEnds);
    Tally<CharCount> wordBreaks(report.wordBreaks);
    Tally<CharChange> signs(report.signsChanged);
    // Items start at 0 because Tally::add() adds the count even on first sight; starting at 1
    // would count the first one twice.
    const auto count = [](std::string_view bytes) {
        return [bytes] {
            return CharCount{std::string(bytes), 0};
        };
    };
    const auto change = [](std::string_view bytes, std::string_view to) {
        return [bytes, to] {
            return CharChange{std::string(bytes), std::string(to), 0};
        };
    };

    const std::size_t trimmed =
        forEachPictureChar(tables, code, message, [&](const TextChar& c, const PictureRule& rule) {
            switch (rule.effect) {
            case PictureEffect::Kept:
                break;
            case PictureEffect::Vanished:
                vanished.add(c.bytes, count(c.bytes), 1);
                break;
            case PictureEffect::AccentFolded:
                folded.add(c.bytes, change(c.bytes, rule.to), 1);
                break;
            case PictureEffect::UpperCased:
                ++report.upperCased;
                break;
            case PictureEffect::WordBreak:
                wordBreaks.add(c.bytes, count(c.bytes), 1);
                break;
            case PictureEffect::SentenceEnd:
                sentenceEnds.add(c.bytes, count(c.bytes), 1);
                break;
            case PictureEffect::LineBreak:
                ++report.lineBreaks;
                break;
            case PictureEffect::SignChanged:
                signs.add(c.bytes, change(c.bytes, rule.to), 1);
                break;
            }
        });
    // The spaces trimmed at both ends, as the text codes count them: first.
    if (trimmed > 0)
        report.vanished.insert(report.vanished.begin(), CharCount{" ", trimmed});
    return report;
}

} // namespace talvirance
