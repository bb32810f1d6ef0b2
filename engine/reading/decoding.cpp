#include "engine/reading/decoding.h"

#include "engine/language/french.h"
#include "engine/reading/decodestream.h"
#include "engine/reading/lookcounter.h"
#include "engine/reading/lookgroups.h"
#include "engine/reading/twosigngroups.h"
#include "engine/reading/twosignreader.h"
#include "engine/reading/writtenforms.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace talvirance {

namespace {

// The look to read with: the fewest unknown groups, then the highest score, then the first.
// With `step` 2, only the looks that do not exchange the signs (0 and 2).
std::size_t chosenLook(const std::array<std::size_t, LookCounts::kLooks>& unknownCounts,
                       const std::array<double, LookCounts::kLooks>& scores, std::size_t step) {
    std::size_t best = 0;
    for (std::size_t look = step; look < unknownCounts.size(); look += step)
        if (unknownCounts[look] < unknownCounts[best] ||
            (unknownCounts[look] == unknownCounts[best] && scores[look] > scores[best]))
            best = look;
    return best;
}

// Whether a code of the form `form` is read as it is written.
bool readAsWritten(const WrittenForm& form, std::string_view code) {
    return !form.spoken && form.binary == BinaryForm::Ranks && holdsOnlyOwnSigns(code);
}

WrittenForm formOf(std::string_view code, bool binaryRanks) {
    return writtenFormOf(leadingGroups(code, kAutoScoredBytes), binaryRanks);
}

// The code read with `look` through a stream, which rewrites what people write.
template <class Options>
DecodeResult readRewritten(const CodeTables& tables, std::string_view code, const Options& look) {
    std::string text;
    const Sink sink = [&text](std::string_view piece) {
        text.append(piece);
    };
    DecodeStream stream(tables, look, sink, kChunkSize);
    stream.read(code, true);
    DecodeResult result = stream.finish();
    result.text = std::move(text);
    return result;
}

// The code read with `groups` as readTwoSigns() reads it, with the guess of its layout.
DecodeResult readOwnSigns(std::string_view code, const TwoSignGroups& groups, CodeLayout& layout,
                          LookCounts* counts = nullptr) {
    DecodeResult result = readTwoSigns(code, groups, layout, counts);
    result.guesses.blankLetters = layout.known() == LineLayout::BlankEndsLetter;
    return result;
}

// Each look reads the first kAutoScoredBytes of the code, to be scored; the look chosen on
// that start reads the whole code while the unknown groups of every look are counted on the
// way. When the counts of the whole code choose another look, that one reads the code again.
// A code written otherwise than ours is read rewritten, its offsets those of the code. A code
// longer than kSureLookBytes has its start counted first, as it is read, which may settle the
// look.
template <class Options>
std::pair<DecodeResult, Options> bestReading(const CodeTables& tables, std::string_view code) {
    AutoLook<Options> choice(tables, code);
    const WrittenForm form = choice.form();
    if (form.binary == BinaryForm::AsciiBytes)
        return {readRewritten(tables, code, Options{}), Options{}};
    std::optional<CodeRewriter> rewriter;
    std::string rewritten;
    std::string_view read = code;
    if (!readAsWritten(form, code)) {
        rewriter.emplace(form);
        rewritten.assign(rewriter->rewrite(code, true));
        read = rewritten;
    }
    CodeLayout layout(read);
    DecodeResult reading;
    if (code.size() > kSureLookBytes &&
        choice.settle(choice.countsOf(AutoLook<Options>::sureStretch(code)))) {
        reading = readOwnSigns(read, choice.chosenGroups(), layout);
    } else {
        LookCounts counts = choice.emptyCounts();
        reading = readOwnSigns(read, choice.likelyGroups(), layout, &counts);
        choice.add(counts);
        if (!choice.likelyChosen())
            reading = readOwnSigns(read, choice.chosenGroups(), layout);
    }
    if (rewriter) {
        for (UnknownGroup& unknown : reading.unknownGroups)
            unknown.offset = rewriter->writtenOffset(unknown.offset);
        if (reading.endedEarly) {
            reading.endedEarly->signalOffset =
                rewriter->writtenOffset(reading.endedEarly->signalOffset);
            reading.endedEarly->unreadOffset =
                rewriter->writtenOffset(reading.endedEarly->unreadOffset);
        }
        reading.guesses.add(rewriter->guesses());
    }
    return {std::move(reading), choice.chosen()};
}

} // namespace

DecodeResult DecodeMorse(const CodeTables& tables, std::string_view code,
                         const MorseOptions& look) {
    if (!readAsWritten(formOf(code, false), code))
        return readRewritten(tables, code, look);
    CodeLayout layout(code);
    return readOwnSigns(code, groupsOf(tables, look), layout);
}

DecodeResult DecodeBinaire(const CodeTables& tables, std::string_view code,
                           const BinaireOptions& look) {
    if (!readAsWritten(formOf(code, !look.OptZeroUn && !look.OptAppMorse), code))
        return readRewritten(tables, code, look);
    CodeLayout layout(code);
    return readOwnSigns(code, groupsOf(tables, look), layout);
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
    static constexpr bool kBinary = std::is_same_v<Options, BinaireOptions>;

    State(const CodeTables& tables, std::string_view code)
        : form(formOf(code, kBinary))
        , code(code)
        , groups{groupsOf(tables, kLooks[0]), groupsOf(tables, kLooks[1]),
                 groupsOf(tables, kLooks[2]), groupsOf(tables, kLooks[3])}
        , likely(scoreStart(tables, code))
        , counter(groups, groups[likely])
        , counts(groups) {}

    // Scores the readings of the start of `code` in each look; returns the look they choose.
    // ASCII bytes are read with no option.
    std::size_t scoreStart(const CodeTables& tables, std::string_view code) {
        if (form.binary == BinaryForm::AsciiBytes)
            return 0;
        std::string_view scored = leadingGroups(code, kAutoScoredBytes);
        std::string rewritten;
        if (!readAsWritten(form, scored)) {
            rewritten = CodeRewriter(form, false).rewrite(scored, true);
            scored = rewritten;
        }
        CodeLayout layout(scored);
        std::array<std::size_t, LookCounts::kLooks> startCounts{};
        for (std::size_t look = 0; look < kLooks.size(); ++look) {
            const DecodeResult start = readTwoSigns(scored, groups[look], layout);
            startCounts[look] = start.unknownCount;
            scores[look] = frenchScore(tables, start.text);
        }
        return chosenLook(startCounts, scores, lookStep());
    }

    // Spoken syllables say which sign is the dot: the looks that exchange them are not tried.
    std::size_t lookStep() const { return form.spoken ? 2 : 1; }

    // A part is counted as it is read: rewritten when it needs to be, on its own.
    LookCounts countsOf(std::string_view part) const {
        if (form.binary == BinaryForm::AsciiBytes)
            return LookCounts(groups);
        if (readAsWritten(form, part))
            return counter.count(part);
        // A part in the middle keeps the quotes that only the ends of the code drop.
        const bool start = part.data() == code.data();
        const bool end = part.data() + part.size() == code.data() + code.size();
        CodeRewriter rewriter(form, false);
        return counter.count(rewriter.rewriteApart(part, start, end));
    }

    // Settles on the look the counted stretch chooses, as chosen() chooses on the whole code,
    // when that look reads the stretch without unknown groups. ASCII bytes have one look.
    bool settle(const LookCounts& stretchCounts) {
        if (form.binary == BinaryForm::AsciiBytes)
            return true;
        std::array<std::size_t, LookCounts::kLooks> unknownCounts{};
        for (std::size_t look = 0; look < kLooks.size(); ++look)
            unknownCounts[look] = stretchCounts.unknownCount(look);
        const std::size_t best = chosenLook(unknownCounts, scores, lookStep());
        if (unknownCounts[best] != 0)
            return false;
        settled = best;
        return true;
    }

    std::size_t chosen() const {
        if (form.binary == BinaryForm::AsciiBytes)
            return 0;
        if (settled)
            return *settled;
        std::array<std::size_t, LookCounts::kLooks> unknownCounts{};
        for (std::size_t look = 0; look < kLooks.size(); ++look)
            unknownCounts[look] = counts.unknownCount(look);
        return chosenLook(unknownCounts, scores, lookStep());
    }

    const WrittenForm form;
    const std::string_view code;
    const std::array<TwoSignGroups, LookCounts::kLooks> groups;
    std::array<double, LookCounts::kLooks> scores{};
    const std::size_t likely;
    const LookCounter counter;
    LookCounts counts;
    std::optional<std::size_t> settled;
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
    return state_->countsOf(part);
}

template <class Options> WrittenForm AutoLook<Options>::form() const {
    return state_->form;
}

template <class Options> void AutoLook<Options>::add(const LookCounts& partCounts) {
    state_->counts.add(partCounts);
}

template <class Options> LookCounts AutoLook<Options>::emptyCounts() const {
    return LookCounts(state_->groups);
}

template <class Options> std::string_view AutoLook<Options>::sureStretch(std::string_view code) {
    return leadingGroups(code, kSureLookBytes);
}

template <class Options> bool AutoLook<Options>::settle(const LookCounts& stretchCounts) {
    return state_->settle(stretchCounts);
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
