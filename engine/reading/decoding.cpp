#include "engine/reading/decoding.h"

#include "engine/language/french.h"
#include "engine/reading/lookcounter.h"
#include "engine/reading/lookgroups.h"
#include "engine/reading/twosigngroups.h"
#include "engine/reading/twosignreader.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace talvirance {

namespace {

// The look to read with: the fewest unknown groups, then the highest score, then the first.
std::size_t chosenLook(const std::array<std::size_t, LookCounts::kLooks>& unknownCounts,
                       const std::array<double, LookCounts::kLooks>& scores) {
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
    AutoLook<Options> choice(tables, code);
    CodeLayout layout(code);
    LookCounts counts = choice.emptyCounts();
    DecodeResult reading = readTwoSigns(code, choice.likelyGroups(), layout, &counts);
    choice.add(counts);
    if (!choice.likelyChosen())
        reading = readTwoSigns(code, choice.chosenGroups(), layout);
    return {std::move(reading), choice.chosen()};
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

template <class Options> struct AutoLook<Options>::State {
    static constexpr std::array<Options, LookCounts::kLooks> kLooks = {
        Options{false, false}, Options{true, false}, Options{false, true}, Options{true, true}};

    State(const CodeTables& tables, std::string_view code)
        : groups{groupsOf(tables, kLooks[0]), groupsOf(tables, kLooks[1]),
                 groupsOf(tables, kLooks[2]), groupsOf(tables, kLooks[3])}
        , likely(scoreStart(tables, code))
        , counter(groups, groups[likely])
        , counts(groups) {}

    // Scores the readings of the start of `code` in each look; returns the look they choose.
    std::size_t scoreStart(const CodeTables& tables, std::string_view code) {
        CodeLayout layout(code);
        const std::string_view scored = leadingGroups(code, kAutoScoredBytes);
        std::array<std::size_t, LookCounts::kLooks> startCounts{};
        for (std::size_t look = 0; look < kLooks.size(); ++look) {
            const DecodeResult start = readTwoSigns(scored, groups[look], layout);
            startCounts[look] = start.unknownCount;
            scores[look] = frenchScore(tables, start.text);
        }
        return chosenLook(startCounts, scores);
    }

    std::size_t chosen() const {
        std::array<std::size_t, LookCounts::kLooks> unknownCounts{};
        for (std::size_t look = 0; look < kLooks.size(); ++look)
            unknownCounts[look] = counts.unknownCount(look);
        return chosenLook(unknownCounts, scores);
    }

    const std::array<TwoSignGroups, LookCounts::kLooks> groups;
    std::array<double, LookCounts::kLooks> scores{};
    const std::size_t likely;
    const LookCounter counter;
    LookCounts counts;
};

template <class Options>
AutoLook<Options>::AutoLook(const CodeTables& tables, std::string_view code)
    : state_(std::make_unique<State>(tables, code)) {}

template <class Options> AutoLook<Options>::~AutoLook() = default;

template <class Options> Options AutoLook<Options>::likely() const {
    return State::kLooks[state_->likely];
}

template <class Options> const TwoSignGroups& AutoLook<Options>::likelyGroups() const {
    return state_->groups[state_->likely];
}

template <class Options> LookCounts AutoLook<Options>::countsOf(std::string_view part) const {
    return state_->counter.count(part);
}

template <class Options> void AutoLook<Options>::add(const LookCounts& partCounts) {
    state_->counts.add(partCounts);
}

template <class Options> LookCounts AutoLook<Options>::emptyCounts() const {
    return LookCounts(state_->groups);
}

template <class Options> Options AutoLook<Options>::chosen() const {
    return State::kLooks[state_->chosen()];
}

template <class Options> const TwoSignGroups& AutoLook<Options>::chosenGroups() const {
    return state_->groups[state_->chosen()];
}

template <class Options> bool AutoLook<Options>::likelyChosen() const {
    return state_->chosen() == state_->likely;
}

template class AutoLook<MorseOptions>;
template class AutoLook<BinaireOptions>;

} // namespace talvirance
