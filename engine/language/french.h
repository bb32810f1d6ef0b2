#pragma once

#include "engine/coding/codetables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace talvirance {

// How French `text` reads, higher being more French: for each letter, the log-probability in
// French of that letter after the one before it (or after a word start), and of each word's
// end after its last letter, plus a bonus for each of the most common French words, all
// divided by the number of letters. Letters count in either case and accented ones as
// TableLettres folds them; every other character ends a word. Meant for comparing readings of
// one code, not texts of different kinds. A text without letters gets the lowest double.
double frenchScore(const CodeTables& tables, std::string_view text);

// The letters of a text as frenchScore reads them, counted once, so that the 26 shifts of one
// message are scored without reading it again: by pair of letters, and by the shifts that make
// each word a common one.
class FrenchLetters {
public:
    FrenchLetters(const CodeTables& tables, std::string_view text);

    // frenchScore of the text shifted by ConvDecal with `Decal`. Its cost grows with the
    // pairs of letters the text holds, at most 729, not with its length.
    double score(std::int16_t Decal) const;

private:
    // A pair is a letter or word start (0) followed by a letter or word end (0), 1 to 26 for
    // the letters, as 27 times the first plus the second.
    static constexpr std::size_t kPairs = 27 * 27;
    static constexpr std::size_t kShifts = 26;

    std::array<std::uint64_t, kPairs> pairCounts_{};
    // The pairs of count 1 or more, each once, in their first pairsMetCount_ items.
    std::array<std::uint16_t, kPairs> pairsMet_{};
    std::size_t pairsMetCount_ = 0;
    // How many words of the text are common French words once moved on by each shift.
    std::array<std::uint64_t, kShifts> commonWords_{};
    std::size_t letters_ = 0;
};

} // namespace talvirance
