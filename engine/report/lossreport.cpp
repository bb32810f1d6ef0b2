#include "engine/report/lossreport.h"

#include "engine/report/chunkmasks_p.h"
#include "engine/report/tally.h"
#include "engine/text/compose.h"
#include "engine/text/utf8.h"
#include "engine/text/utf8sequence.h"
#include "engine/text/windows1252.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>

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

// How the report counts a character, by what its code does to it.
enum class Counting : std::uint8_t {
    Skipped, // nothing to report
    Summed,  // only the sum over all such characters is reported
    Each,    // reported on its own, in the order in which it is first seen
};
using CountingByCode = std::array<Counting, 256>;

AsciiSet asciiSetOf(const CountingByCode& counting, Counting wanted) {
    AsciiSet set{};
    for (std::size_t code = 0; code < 0x80; ++code)
        if (counting[code] == wanted)
            set[code & 15] = static_cast<std::uint8_t>(set[code & 15] | 1u << (code >> 4));
    return set;
}

// How often each character of a text occurs that `counting` says to count each, in the order
// in which each first does, and how many it says to sum.
class CharHistogram {
public:
    // Characters the code page lacks are counted only with `countUncoded`. `counting` must
    // outlive the histogram.
    CharHistogram(const CountingByCode& counting, bool countUncoded)
        : counting_(counting)
        , summedSet_(asciiSetOf(counting, Counting::Summed))
        , eachSet_(asciiSetOf(counting, Counting::Each))
        , countUncoded_(countUncoded) {}

    // Counts the characters of `text`. With `joinReturns`, a carriage return just before a line
    // feed is left out.
    void count(std::string_view text, bool joinReturns) {
        for (std::size_t start = 0; start < text.size();) {
            // Blocks end before a byte that starts a character, so none is split.
            std::size_t end = std::min(text.size(), start + kBlock);
            while (end < text.size() && isContinuationByte(static_cast<unsigned char>(text[end])))
                ++end;
            if (!countPlainBlock(text, start, end, joinReturns))
                walkBlock(text, start, end, joinReturns);
            start = end;
        }
    }
    // Whether the text counted holds a lead byte of a combining mark.
    bool sawMarkLead() const { return sawMarkLead_; }
    // How many characters were of Counting::Summed.
    std::size_t summed() const { return summed_; }
    // Calls f(bytes, code, count) for each character counted on its own, in the order of first
    // sight.
    template <class F> void forEach(F f) const {
        for (const int sighting : order_) {
            if (sighting >= 0) {
                f(utf8OfCode(static_cast<std::uint8_t>(sighting)), sighting,
                  byCode_[static_cast<std::size_t>(sighting)]);
            } else {
                const CharCount& c = uncoded_[static_cast<std::size_t>(-1 - sighting)];
                f(c.character, kNoCode, c.count);
            }
        }
    }

private:
    static constexpr std::size_t kBlock = 16 * 1024;
    static constexpr std::size_t kFixedCounted = 8;

    static bool isReturnBeforeLineFeed(std::string_view text, std::size_t pos) {
        return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
    }

    bool countPlainBlock(std::string_view text, std::size_t start, std::size_t end,
                         bool joinReturns) {
#if defined(TALVIRANCE_REPORT_VECTORS)
        if (vectors_)
            return countPlainBlockByVectors(text, start, end, joinReturns);
#endif
        return countPlainBlockWith(text, start, end, joinReturns, masksByByte);
    }

#if defined(TALVIRANCE_REPORT_VECTORS)
    TALVIRANCE_REPORT_VECTORS bool countPlainBlockByVectors(std::string_view text,
                                                            std::size_t start, std::size_t end,
                                                            bool joinReturns) {
        return countPlainBlockWith(
            text, start, end, joinReturns,
            [](const unsigned char* chunk, const AsciiSet& summed, const AsciiSet& each)
                TALVIRANCE_REPORT_VECTORS { return masksByVectors(chunk, summed, each); });
    }
#endif

    // French text is nearly all ASCII and the accented letters U+00C0 to U+00FF, written
    // C3 xx: it is read 64 bytes at a time as bit masks. The ASCII characters to sum are
    // counted by the bits of their mask; those counted each and the second bytes of the C3
    // pairs, which their byte tells apart, a fixed number at a time, without a branch that the
    // text decides, each into counts of its own so that no count waits for the one before; the
    // few other characters from U+0080 on one by one. A block in which some character counted
    // each is seen for the first time, or that is not well formed there, is left to walkBlock:
    // then this returns false and counts nothing. Inlined into each caller, so that the masks
    // are compiled for the processor its caller is compiled for.
    template <class MasksOf>
    [[gnu::always_inline]] inline bool countPlainBlockWith(std::string_view text, std::size_t start,
                                                           std::size_t end, bool joinReturns,
                                                           MasksOf masksOf) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        others_.clear();
        const std::string_view block = text.substr(0, end);
        std::size_t summed = 0;
        std::size_t joined = 0; // carriage returns before a line feed, left out
        // Indexed by the byte. A lane counts at most one byte of each chunk of the block.
        static_assert(kBlock / kChunk < 0xFFFF);
        std::array<std::array<std::uint16_t, 256>, kFixedCounted> counted{};
        std::array<std::uint32_t, 256> extra{};
        // The continuations that follow no C3, which the other characters must claim, and the
        // bytes after a C3 that are no continuation, of which there must be none.
        std::size_t strays = 0, claimed = 0;
        std::uint64_t unpaired = 0;
        std::uint64_t pairLeadBefore = 0; // whether the chunk before ended with a C3
        for (std::size_t pos = start; pos < end; pos += kChunk) {
            std::array<unsigned char, kChunk> padded{}; // the last chunk, padded with ASCII
            const unsigned char* chunk = bytes + pos;
            std::uint64_t inBlock = ~std::uint64_t{0};
            if (end - pos < kChunk) {
                std::copy(chunk, bytes + end, padded.begin());
                chunk = padded.data();
                inBlock = (std::uint64_t{1} << (end - pos)) - 1;
            }
            const ChunkMasks m = masksOf(chunk, summedSet_, eachSet_);
            if (joinReturns) {
                const std::size_t size = std::min(kChunk, end - pos);
                const bool lineFeedAfter = pos + size < text.size() && bytes[pos + size] == '\n';
                joined += static_cast<std::size_t>(std::popcount(
                    m.returns & (m.lineFeeds >> 1 | std::uint64_t{lineFeedAfter} << (size - 1))));
            }
            summed += static_cast<std::size_t>(std::popcount(m.summed & inBlock));
            const std::uint64_t afterPairLeads = m.pairLeads << 1 | pairLeadBefore;
            pairLeadBefore = m.pairLeads >> (kChunk - 1);
            unpaired |= afterPairLeads & ~m.continuations;
            const std::uint64_t pairSeconds = afterPairLeads & m.continuations;
            // Few in French text: nearly always none.
            for (std::uint64_t s = m.continuations & ~pairSeconds; s != 0; s &= s - 1)
                ++strays;
            // A chunk seldom counts more than kFixedCounted bytes; when it counts fewer, the
            // extra counts go to its first byte, and are taken back below.
            std::uint64_t each = (m.each & inBlock) | pairSeconds;
            extra[chunk[0]] +=
                kFixedCounted -
                std::min<std::size_t>(static_cast<std::size_t>(std::popcount(each)), kFixedCounted);
            for (std::size_t lane = 0; lane < kFixedCounted; ++lane) {
                ++counted[lane][chunk[static_cast<unsigned>(std::countr_zero(each)) % kChunk]];
                each &= each - 1;
            }
            for (; each != 0; each &= each - 1)
                ++counted[0][chunk[std::countr_zero(each)]];
            for (std::uint64_t leads = m.leads & ~m.pairLeads; leads != 0; leads &= leads - 1) {
                const std::size_t at = pos + static_cast<std::size_t>(std::countr_zero(leads));
                sawMarkLead_ |= isCombiningMarkLead(bytes[at]);
                const TextChar c = charAt(block, at);
                claimed += c.bytes.size() - 1;
                others_.push_back(c);
            }
        }
        if ((unpaired | pairLeadBefore) != 0 || strays != claimed)
            return false;
        // By code: the ASCII bytes are theirs, the second bytes those of their letters.
        std::array<std::size_t, 256> chars{};
        for (std::size_t byte = 0; byte < kTwoByteLead; ++byte) {
            const std::size_t code =
                byte < 0x80 ? byte : kFirstPairCode + (byte & kContinuationPayload);
            for (const auto& lane : counted)
                chars[code] += lane[byte];
            chars[code] -= extra[byte];
        }
        // The carriage returns left out are in the counts of their code.
        if (counting_['\r'] == Counting::Each)
            chars['\r'] -= joined;
        else if (counting_['\r'] == Counting::Summed)
            summed -= joined;
        for (std::size_t code = 0; code < 256; ++code) {
            summed += counting_[code] == Counting::Summed ? chars[code] : 0;
            if (counting_[code] == Counting::Each && chars[code] != 0 && byCode_[code] == 0)
                return false;
        }
        for (const TextChar& c : others_)
            if (c.code == kNoCode ? countUncoded_ && !uncodedIndex_.contains(c.bytes)
                                  : counting_[static_cast<std::size_t>(c.code)] == Counting::Each &&
                                        byCode_[static_cast<std::size_t>(c.code)] == 0)
                return false;
        for (std::size_t code = 0; code < 256; ++code)
            if (counting_[code] == Counting::Each)
                byCode_[code] += chars[code];
        summed_ += summed;
        for (const TextChar& c : others_) {
            if (c.code != kNoCode)
                add(c.code);
            else if (countUncoded_)
                ++uncoded_[uncodedIndex_.find(c.bytes)->second].count;
        }
        return true;
    }

    void walkBlock(std::string_view text, std::size_t pos, std::size_t end, bool joinReturns) {
        while (pos < end) {
            const auto byte = static_cast<unsigned char>(text[pos]);
            if (byte < 0x80) {
                if (!joinReturns || !isReturnBeforeLineFeed(text, pos))
                    add(byte);
                ++pos;
                continue;
            }
            sawMarkLead_ |= isCombiningMarkLead(byte);
            const TextChar c = charAt(text.substr(0, end), pos);
            pos += c.bytes.size();
            if (c.code != kNoCode)
                add(c.code);
            else if (countUncoded_)
                addUncoded(c.bytes);
        }
    }

    void add(int code) {
        switch (counting_[static_cast<std::size_t>(code)]) {
        case Counting::Skipped:
            break;
        case Counting::Summed:
            ++summed_;
            break;
        case Counting::Each:
            if (byCode_[static_cast<std::size_t>(code)]++ == 0)
                order_.push_back(code);
            break;
        }
    }
    void addUncoded(std::string_view bytes) {
        auto found = uncodedIndex_.find(bytes);
        if (found == uncodedIndex_.end()) {
            found = uncodedIndex_.emplace(std::string(bytes), uncoded_.size()).first;
            order_.push_back(-1 - static_cast<int>(uncoded_.size()));
            uncoded_.push_back({std::string(bytes), 0});
        }
        ++uncoded_[found->second].count;
    }

    const CountingByCode& counting_;
    AsciiSet summedSet_;
    AsciiSet eachSet_;
    bool countUncoded_;
#if defined(TALVIRANCE_REPORT_VECTORS)
    bool vectors_ = hasReportVectors();
#endif
    std::array<std::size_t, 256> byCode_{};
    std::size_t summed_ = 0;
    std::vector<CharCount> uncoded_;
    std::map<std::string, std::size_t, std::less<>> uncodedIndex_;
    std::vector<int> order_;       // codes, and -1 - i for uncoded_[i]
    std::vector<TextChar> others_; // countPlainBlock's characters counted one by one
    bool sawMarkLead_ = false;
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

    // Whether the message holds a lead byte of a combining mark, so that its composed form
    // may differ; false for the reversed text, which is not counted.
    bool sawMarkLead() const { return sawMarkLead_; }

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

    // Every code but the reversed text first trims the spaces at both ends. What becomes of a
    // character depends on its code alone: `classify` is asked once per code, and the text is
    // only counted, each character then recorded once with its count.
    template <class Classify> void walkTrimmed(Classify classify) {
        std::array<Outcome, 256> byCode;
        for (std::size_t code = 0; code < byCode.size(); ++code)
            byCode[code] = classify(TextChar{{}, static_cast<int>(code)});
        const Outcome uncoded = classify(TextChar{{}, kNoCode});
        // A carriage return whose line feed becomes a sentence end is part of that line break.
        const bool returnJoinsLineBreak =
            byCode['\r'].effect == Effect::Vanished && byCode['\n'].effect == Effect::LineBreak;

        const std::string_view kept = trimSpaces(message_);
        const std::size_t leading = kept.empty() ? message_.size() : kept.data() - message_.data();
        const std::size_t trailing = message_.size() - leading - kept.size();
        vanish(" ", leading);
        // Upper-casing is reported as one count, whatever the letters.
        CountingByCode counting;
        for (std::size_t code = 0; code < byCode.size(); ++code)
            counting[code] = byCode[code].effect == Effect::Kept         ? Counting::Skipped
                             : byCode[code].effect == Effect::UpperCased ? Counting::Summed
                                                                         : Counting::Each;
        CharHistogram histogram(counting, uncoded.effect != Effect::Kept);
        histogram.count(kept, returnJoinsLineBreak);
        sawMarkLead_ = histogram.sawMarkLead();
        histogram.forEach([&](std::string_view bytes, int code, std::size_t count) {
            record(bytes, code == kNoCode ? uncoded : byCode[static_cast<std::size_t>(code)],
                   count);
        });
        report_.upperCased += histogram.summed();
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

    void record(std::string_view bytes, const Outcome& outcome, std::size_t times) {
        const auto count = [bytes] {
            return CharCount{std::string(bytes), 0};
        };
        const auto change = [&] {
            return CharChange{std::string(bytes), std::string(outcome.to), 0};
        };
        switch (outcome.effect) {
        case Effect::Kept:
            break;
        case Effect::Vanished:
            vanished_.add(bytes, count, times);
            break;
        case Effect::AccentFolded:
            accents_.add(bytes, change, times);
            break;
        case Effect::UpperCased:
            report_.upperCased += times;
            break;
        case Effect::DigitToLetter:
            digits_.add(bytes, change, times);
            break;
        case Effect::LineBreak:
            report_.lineBreaks += times;
            break;
        case Effect::SentenceEnd:
            sentenceEnds_.add(bytes, count, times);
            break;
        case Effect::WordBreak:
            wordBreaks_.add(bytes, count, times);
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
    bool sawMarkLead_ = false;
};

} // namespace

bool LossReport::empty() const {
    return !refusal && vanished.empty() && accentsFolded.empty() && upperCased == 0 &&
           digitsToLetters.empty() && lineBreaks == 0 && sentenceEnds.empty() &&
           wordBreaks.empty() && signsChanged.empty();
}

namespace {

// The items of `later` added to `items`: counts of the same character summed, new characters
// after the others, in their order.
template <class Item> void addItems(std::vector<Item>& items, const std::vector<Item>& later) {
    const auto keyOf = [](const Item& item) -> const std::string& {
        if constexpr (std::is_same_v<Item, CharCount>)
            return item.character;
        else
            return item.from;
    };
    // Reserved first: the index looks into the items, which must not move.
    items.reserve(items.size() + later.size());
    std::map<std::string_view, std::size_t> index;
    for (std::size_t i = 0; i < items.size(); ++i)
        index.emplace(keyOf(items[i]), i);
    for (const Item& item : later) {
        if (const auto found = index.find(keyOf(item)); found != index.end())
            items[found->second].count += item.count;
        else
            items.push_back(item);
    }
}

} // namespace

void addLaterReport(LossReport& report, const LossReport& later) {
    if (later.refusal && !report.refusal)
        report.refusal = later.refusal;
    addItems(report.vanished, later.vanished);
    addItems(report.accentsFolded, later.accentsFolded);
    report.upperCased += later.upperCased;
    addItems(report.digitsToLetters, later.digitsToLetters);
    report.lineBreaks += later.lineBreaks;
    addItems(report.sentenceEnds, later.sentenceEnds);
    addItems(report.wordBreaks, later.wordBreaks);
    addItems(report.signsChanged, later.signsChanged);
}

LossReport reportLosses(const CodeTables& tables, const CodeOptions& options,
                        std::string_view message) {
    // Composing accents adds and removes no digit, which is all that a refusal looks at.
    LossReport report;
    report.refusal = RefusCode(options, message);
    if (report.refusal)
        return report;
    ReportWalk walk(tables, message, report);
    std::visit(walk, options);
    if (!walk.sawMarkLead())
        return report;
    // The report speaks of the message as the pipeline codes it, which composeAccents leaves
    // as it is unless it holds a mark lead: only then is it composed and counted again.
    std::string composed;
    LossReport composedReport;
    ReportWalk composedWalk(tables, composeAccents(message, composed), composedReport);
    std::visit(composedWalk, options);
    return composedReport;
}

} // namespace talvirance
