#include "engine/decodage.h"

#include "engine/francais.h"
#include "engine/lookgroups.h"
#include "engine/twosigngroups.h"
#include "engine/twosignreader.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace talvirance {

namespace {

// The look to read with: the fewest unknown groups, then the highest score, then the first.
std::size_t chosenLook(const std::array<std::size_t, LookCounts::kLooks>& unknownCounts,
                       const std::array<double, LookCounts::kLooks>& scores) {
    // Both tests are strict, so a full tie leaves the earlier look in place. Unknown counts 2, 0,
    // 0, 5 with scores 9, 4, 6, 8 move best from 0 to 1, then to 2, where it stays.
    std::size_t best = 0;
    for (std::size_t look = 1; look < unknownCounts.size(); ++look)
        if (unknownCounts[look] < unknownCounts[best] ||
            (unknownCounts[look] == unknownCounts[best] && scores[look] > scores[best]))
            best = look;
    return best;
}

// Each look reads the first kAutoScoredBytes of the code, to be scored; the look chosen on
// that start reads the whole code while the unknown groups of every look are counted on the
// way. When the counts of the whole code choose another look, that one reads the code again.
template <class Options>
std::pair<DecodeResult, Options> bestReading(const CodeTables& tables, std::string_view code) {
    constexpr std::array<Options, LookCounts::kLooks> kLooks = {
        Options{false, false}, Options{true, false}, Options{false, true}, Options{true, true}};
    const std::array<TwoSignGroups, kLooks.size()> groups = {
        groupsOf(tables, kLooks[0]), groupsOf(tables, kLooks[1]), groupsOf(tables, kLooks[2]),
        groupsOf(tables, kLooks[3])};
    CodeLayout layout(code);
    const std::string_view scored = leadingGroups(code, kAutoScoredBytes);
    std::array<std::size_t, kLooks.size()> startCounts{};
    std::array<double, kLooks.size()> scores{};
    for (std::size_t look = 0; look < kLooks.size(); ++look) {
        const DecodeResult start = readTwoSigns(scored, groups[look], layout);
        startCounts[look] = start.unknownCount;
        scores[look] = frenchScore(tables, start.text);
    }
    const std::size_t likely = chosenLook(startCounts, scores);
    LookCounts counts(groups);
    DecodeResult reading = readTwoSigns(code, groups[likely], layout, &counts);
    std::array<std::size_t, kLooks.size()> unknownCounts{};
    for (std::size_t look = 0; look < kLooks.size(); ++look)
        unknownCounts[look] = counts.unknownCount(look);
    const std::size_t best = chosenLook(unknownCounts, scores);
    if (best != likely)
        reading = readTwoSigns(code, groups[best], layout);
    return {std::move(reading), kLooks[best]};
}

} // namespace

DecodeResult DecodeMorse(const CodeTables& tables, std::string_view code,
                         const MorseOptions& look) {
    CodeLayout layout(code);
    return readTwoSigns(code, groupsOf(tables, look), layout);
}

DecodeResult DecodeBinaire(const CodeTables& tables, std::string_view code,
                           const BinaireOptions& look) {
    CodeLayout layout(code);
    return readTwoSigns(code, groupsOf(tables, look), layout);
}

MorseAutoResult DecodeMorseAuto(const CodeTables& tables, std::string_view code) {
    auto [decoded, look] = bestReading<MorseOptions>(tables, code);
    return {std::move(decoded), look};
}

BinaireAutoResult DecodeBinaireAuto(const CodeTables& tables, std::string_view code) {
    auto [decoded, look] = bestReading<BinaireOptions>(tables, code);
    return {std::move(decoded), look};
}

} // namespace talvirance
