#include "engine/language/french.h"

#include "engine/coding/fold.h"
#include "engine/language/french_p.h"
#include "engine/text/utf8.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace talvirance {

using namespace french;

namespace {

// A word as its first letter and its shape: each letter as its distance after the first, 1 to
// 26, five bits each, so that the 26 shifts of a word share one shape. A word longer than
// kLongestCommonWord has a shape of no common word.
class WordShape {
public:
    // Letters 0 to 25.
    constexpr void append(int letter) {
        if (length_ == 0)
            first_ = letter;
        if (++length_ > kLongestCommonWord) {
            shape_ = kTooLong;
            return;
        }
        const int distance = (letter - first_ + kLetters) % kLetters;
        shape_ = shape_ << kBitsPerLetter | static_cast<std::uint64_t>(distance + 1);
    }

    constexpr int first() const { return first_; }
    // Never 0 once a letter is in.
    constexpr std::uint64_t shape() const { return shape_; }

private:
    static constexpr int kBitsPerLetter = 5;
    static_assert(kLongestCommonWord * kBitsPerLetter < 64, "a shape must fit 64 bits");
    // Its five bits at the bottom are 31, a distance no letter has.
    static constexpr std::uint64_t kTooLong = ~std::uint64_t{0};

    std::size_t length_ = 0;
    int first_ = 0;
    std::uint64_t shape_ = 0;
};

constexpr WordShape shapeOf(std::string_view word) {
    WordShape shape;
    for (const char c : word)
        shape.append(c - 'a');
    return shape;
}

// Bits 0 to 25, one for each shift or each letter.
constexpr std::uint32_t kAllShifts = (std::uint32_t{1} << kLetters) - 1;

// The shapes of the common words, each with the first letters of the common words of that
// shape, in a table open to linear probing, twice as large as the list or more: one look-up
// tells which of the 26 shifts of a word are common words.
class CommonWordShapes {
public:
    constexpr CommonWordShapes() {
        for (const std::string_view word : kCommonWords) {
            const WordShape shape = shapeOf(word);
            std::size_t slot = slotOf(shape.shape());
            while (shapes_[slot] != 0 && shapes_[slot] != shape.shape())
                slot = (slot + 1) % kSlots;
            shapes_[slot] = shape.shape();
            firstLetters_[slot] |= std::uint32_t{1} << shape.first();
        }
    }

    // The shifts that move `word` onto a common word, as bits 0 to 25.
    constexpr std::uint32_t shiftsToCommon(const WordShape& word) const {
        for (std::size_t slot = slotOf(word.shape());; slot = (slot + 1) % kSlots) {
            if (shapes_[slot] == 0)
                return 0;
            if (shapes_[slot] == word.shape()) {
                // A common word that starts with the letter f is the word moved by f - first.
                const std::uint32_t letters = firstLetters_[slot];
                const int first = word.first();
                return (letters >> first | letters << (kLetters - first)) & kAllShifts;
            }
        }
    }

private:
    static constexpr int kSlotBits = 9;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    static_assert(2 * std::size(kCommonWords) <= kSlots);

    static constexpr std::size_t slotOf(std::uint64_t shape) {
        return static_cast<std::size_t>((shape * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits));
    }

    std::array<std::uint64_t, kSlots> shapes_{}; // 0 for an empty slot
    std::array<std::uint32_t, kSlots> firstLetters_{};
};

constexpr CommonWordShapes kCommonWordShapes;

// "le" is common as it is and, moved on by 9, is "un"; "mf" is "le" moved on by 25; no common
// word is two letters alike.
static_assert(kCommonWordShapes.shiftsToCommon(shapeOf("le")) == (1u | 1u << 9));
static_assert(kCommonWordShapes.shiftsToCommon(shapeOf("mf")) == (1u << 25 | 1u << 8));
static_assert(kCommonWordShapes.shiftsToCommon(shapeOf("zz")) == 0);

// kLogProbability of each pair of symbols (FrenchLetters::kPairs) once its letters are moved on
// by each shift: a shift's score reads one value a pair.
constexpr auto kMovedLogProbability = [] {
    std::array<std::array<std::int16_t, kSymbols * kSymbols>, kLetters> moved{};
    const auto movedOn = [](int symbol, int forward) {
        return symbol == 0 ? 0 : (symbol - 1 + forward) % kLetters + 1;
    };
    for (int forward = 0; forward < kLetters; ++forward)
        for (int first = 0; first < kSymbols; ++first)
            for (int second = 0; second < kSymbols; ++second)
                moved[forward][first * kSymbols + second] =
                    kLogProbability[movedOn(first, forward)][movedOn(second, forward)];
    return moved;
}();

// 1 to 26 for a letter a-z or A-Z, 0 for any other code.
int symbolOf(int code) {
    if (code >= 'a' && code <= 'z')
        return code - 'a' + 1;
    if (code >= 'A' && code <= 'Z')
        return code - 'A' + 1;
    return 0;
}

} // namespace

FrenchLetters::FrenchLetters(const CodeTables& tables, std::string_view text) {
    static_assert(kPairs == kSymbols * kSymbols && kShifts == kLetters);
    int previous = 0; // the symbol before, 0 at a word start
    WordShape word;
    std::size_t letters = 0;
    const auto follow = [this, &previous](int symbol) {
        const auto pair = static_cast<std::uint16_t>(previous * kSymbols + symbol);
        if (pairCounts_[pair]++ == 0)
            pairsMet_[pairsMetCount_++] = pair;
        previous = symbol;
    };
    // One word end stands for any run of characters that are not letters.
    const auto endWord = [&] {
        follow(0);
        for (std::uint32_t shifts = kCommonWordShapes.shiftsToCommon(word); shifts != 0;
             shifts &= shifts - 1)
            ++commonWords_[static_cast<std::size_t>(std::countr_zero(shifts))];
        word = WordShape();
    };
    forEachChar(text, [&](const TextChar& c) {
        const int symbol = symbolOf(c.code < 0x80 ? c.code : foldAccent(tables, c).code);
        if (symbol != 0) {
            follow(symbol);
            word.append(symbol - 1);
            ++letters;
        } else if (previous != 0) {
            endWord();
        }
    });
    if (previous != 0)
        endWord();
    letters_ = letters;
}

double FrenchLetters::score(std::int16_t Decal) const {
    if (letters_ == 0)
        return std::numeric_limits<double>::lowest();
    // The shift as ConvDecal moves letters.
    const auto forward = static_cast<std::size_t>(((Decal % kLetters) + kLetters) % kLetters);
    const std::array<std::int16_t, kPairs>& logProbability = kMovedLogProbability[forward];
    std::int64_t hundredths = 0;
    for (const std::uint16_t pair : std::span(pairsMet_).first(pairsMetCount_))
        hundredths += static_cast<std::int64_t>(pairCounts_[pair]) * logProbability[pair];
    const double total = static_cast<double>(hundredths) / kLogScale +
                         kCommonWordBonus * static_cast<double>(commonWords_[forward]);
    return total / static_cast<double>(letters_);
}

double frenchScore(const CodeTables& tables, std::string_view text) {
    return FrenchLetters(tables, text).score(0);
}

} // namespace talvirance
