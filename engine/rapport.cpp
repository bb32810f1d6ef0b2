#include "engine/rapport.h"

#include "engine/compose.h"
#include "engine/utf8.h"
#include "engine/windows1252.h"

#include <array>
#include <functional>
#include <map>

namespace talvirance {

namespace {

enum class Effect {
    Kept,
    Vanished,
    AccentFolded,
    UpperCased,
    DigitToLetter,
    LineBreak,
    SentenceEnd,
    WordBreak,
};

struct Outcome {
    Effect effect;
    std::string_view to = {}; // what an accented letter or a digit became
};

// Counts items by their character, in the order of first sight.
template <class Item> class Tally {
public:
    explicit Tally(std::vector<Item>& items)
        : items_(items) {}

    // One more `key`, or `times` more; `make` builds its item on first sight.
    template <class Make> void add(std::string_view key, Make make, std::size_t times = 1) {
        auto found = index_.find(key);
        if (found == index_.end()) {
            found = index_.emplace(std::string(key), items_.size()).first;
            items_.push_back(make());
        }
        items_[found->second].count += times;
    }

private:
    std::vector<Item>& items_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

// A character whose entry holds only backslashes: "." and " " are what the separators stand
// for, while the other marks lose what they were.
Outcome separatorOutcome(int code, std::string_view entry) {
    if (entry.front() != '\\' || code == '.' || code == ' ')
        return {Effect::Kept};
    return {entry.size() >= 2 ? Effect::SentenceEnd : Effect::WordBreak};
}

// Morse and binary look each character up by its upper-cased code, as their pipelines do.
Outcome tableCodeOutcome(const CodeTables& tables, const CodeTable& table, const TextChar& c) {
    if (c.code == kNoCode)
        return {Effect::Vanished};
    const std::uint8_t upper = upperWindows1252(static_cast<std::uint8_t>(c.code));
    const std::string& entry = table[upper];
    if (entry.empty())
        return {Effect::Vanished};
    if (c.code == '\n')
        return {Effect::LineBreak};
    if (!tables.TableLettres[upper].empty())
        return {Effect::AccentFolded, tables.TableLettres[upper]};
    if (upper != c.code)
        return {Effect::UpperCased};
    return separatorOutcome(c.code, entry);
}

// The numbers code on a character that accent folding has left as it was.
Outcome numbersOutcome(const CodeTables& tables, const std::array<std::string, 10>& digitLetters,
                       const TextChar& c) {
    if (c.code == kNoCode)
        return {Effect::Vanished};
    if (c.code >= 'a' && c.code <= 'z')
        return {Effect::UpperCased};
    if (c.code >= 'A' && c.code <= 'Z')
        return {Effect::Kept};
    if (c.code >= '0' && c.code <= '9')
        return {Effect::DigitToLetter, digitLetters[static_cast<std::size_t>(c.code - '0')]};
    // Lower-case letters that folding does not know (ÿ, æ) have no entry in upper case either.
    const std::string& entry =
        tables.TableNombres[upperWindows1252(static_cast<std::uint8_t>(c.code))];
    if (entry.empty())
        return {Effect::Vanished};
    if (c.code == '\n')
        return {Effect::LineBreak};
    return separatorOutcome(c.code, entry);
}

using Classify = std::function<Outcome(const TextChar&)>;

class ReportWalk {
public:
    ReportWalk(const CodeTables& tables, std::string_view message, LossReport& report)
        : tables_(tables)
        , message_(message)
        , report_(report)
        , vanished_(report.vanished)
        , accents_(report.accentsFolded)
        , digits_(report.digitsToLetters)
        , sentenceEnds_(report.sentenceEnds)
        , wordBreaks_(report.wordBreaks) {}

    void operator()(const MorseOptions&) {
        walkTrimmed(
            [this](const TextChar& c) { return tableCodeOutcome(tables_, tables_.TableMorse, c); });
    }

    void operator()(const DecalageOptions& options) {
        // What each digit becomes, asked of the pipeline itself: it writes each digit of
        // "0123456789" as its letter and a backslash.
        std::array<std::string, 10> digitLetters;
        if (options.OptConvNombres) {
            const std::string letters = ValiderDecalage(tables_, "0123456789", options).text;
            for (std::size_t digit = 0; digit < digitLetters.size(); ++digit)
                digitLetters[digit] = letters.substr(2 * digit, 1);
        }
        walkTrimmed([&](const TextChar& c) {
            if (const Outcome folded = foldOutcome(c); folded.effect != Effect::Kept)
                return folded;
            if (!options.OptConvNombres)
                return Outcome{Effect::Kept};
            return numbersOutcome(tables_, digitLetters, c);
        });
    }

    void operator()(const InversOptions&) {
        walkTrimmed([this](const TextChar& c) { return foldOutcome(c); });
    }

    // The reversed text keeps every character.
    void operator()(const RenversOptions&) {}

    void operator()(const BinaireOptions&) {
        walkTrimmed([this](const TextChar& c) {
            return tableCodeOutcome(tables_, tables_.TableBinaire, c);
        });
    }

private:
    // ConvertAccents, the first step of codes 1 and 2.
    Outcome foldOutcome(const TextChar& c) const {
        if (c.code == kNoCode || tables_.TableLettres[c.code].empty())
            return {Effect::Kept};
        return {Effect::AccentFolded, tables_.TableLettres[c.code]};
    }

    // Every code but the reversed text first trims the spaces at both ends.
    void walkTrimmed(const Classify& classify) {
        const std::string_view kept = trimSpaces(message_);
        const std::size_t leading = kept.empty() ? message_.size() : kept.data() - message_.data();
        const std::size_t trailing = message_.size() - leading - kept.size();
        vanish(" ", leading);
        // A carriage return whose line feed becomes a sentence end is part of that line break.
        bool pendingReturn = false;
        forEachChar(kept, [&](const TextChar& c) {
            const Outcome outcome = classify(c);
            if (pendingReturn && outcome.effect != Effect::LineBreak)
                vanish("\r", 1);
            pendingReturn = c.code == '\r' && outcome.effect == Effect::Vanished;
            if (!pendingReturn)
                record(c, outcome);
        });
        if (pendingReturn)
            vanish("\r", 1);
        vanish(" ", trailing);
    }

    void vanish(std::string_view character, std::size_t times) {
        if (times > 0)
            vanished_.add(
                character,
                [character] {
                    return CharCount{std::string(character), 0};
                },
                times);
    }

    void record(const TextChar& c, const Outcome& outcome) {
        const auto count = [&c] {
            return CharCount{std::string(c.bytes), 0};
        };
        const auto change = [&] {
            return CharChange{std::string(c.bytes), std::string(outcome.to), 0};
        };
        switch (outcome.effect) {
        case Effect::Kept:
            break;
        case Effect::Vanished:
            vanished_.add(c.bytes, count);
            break;
        case Effect::AccentFolded:
            accents_.add(c.bytes, change);
            break;
        case Effect::UpperCased:
            ++report_.upperCased;
            break;
        case Effect::DigitToLetter:
            digits_.add(c.bytes, change);
            break;
        case Effect::LineBreak:
            ++report_.lineBreaks;
            break;
        case Effect::SentenceEnd:
            sentenceEnds_.add(c.bytes, count);
            break;
        case Effect::WordBreak:
            wordBreaks_.add(c.bytes, count);
            break;
        }
    }

    const CodeTables& tables_;
    std::string_view message_;
    LossReport& report_;
    Tally<CharCount> vanished_;
    Tally<CharChange> accents_;
    Tally<CharChange> digits_;
    Tally<CharCount> sentenceEnds_;
    Tally<CharCount> wordBreaks_;
};

// The refusal of the code's own pipeline, its output thrown away.
struct PipelineRefusal {
    std::optional<Refusal> operator()(const MorseOptions& options) const {
        return ValiderMorse(tables, message, options, discard);
    }
    std::optional<Refusal> operator()(const DecalageOptions& options) const {
        return ValiderDecalage(tables, message, options, discard);
    }
    std::optional<Refusal> operator()(const InversOptions& options) const {
        return ValiderInvers(tables, message, options, discard);
    }
    std::optional<Refusal> operator()(const RenversOptions&) const {
        return ValiderRenvers(message, discard);
    }
    std::optional<Refusal> operator()(const BinaireOptions& options) const {
        return ValiderBinaire(tables, message, options, discard);
    }

    const CodeTables& tables;
    std::string_view message;
    Sink discard = [](std::string_view) {
    };
};

} // namespace

bool LossReport::empty() const {
    return !refusal && vanished.empty() && accentsFolded.empty() && upperCased == 0 &&
           digitsToLetters.empty() && lineBreaks == 0 && sentenceEnds.empty() && wordBreaks.empty();
}

LossReport RapportPertes(const CodeTables& tables, const CodeOptions& options,
                         std::string_view message) {
    // The report speaks of the message as the pipeline codes it.
    std::string composed;
    message = composeAccents(message, composed);
    LossReport report;
    report.refusal = std::visit(PipelineRefusal{tables, message}, options);
    if (report.refusal)
        return report;
    ReportWalk walk(tables, message, report);
    std::visit(walk, options);
    return report;
}

} // namespace talvirance
