#pragma once

#include "engine/codetables.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace talvirance {

// How French `text` reads, higher being more French: for each letter, the log-probability in
// French of that letter after the one before it (or after a word start), and of each word's
// end after its last letter, plus a bonus for each of the most common French words, all
// divided by the number of letters. Letters count in either case and accented ones as
// TableLettres folds them; every other character ends a word. Meant for comparing readings of
// one code, not texts of different kinds. A text without letters gets the lowest double.
double frenchScore(const CodeTables& tables, std::string_view text);

// The letters of a text as frenchScore reads them, read once, so that the 26 shifts of one
// message are scored without reading it again.
class FrenchLetters {
public:
    FrenchLetters(const CodeTables& tables, std::string_view text);

    // frenchScore of the text shifted by ConvDecal with `Decal`.
    double score(std::int16_t Decal) const;

private:
    std::vector<std::uint8_t> symbols_; // 1 to 26 a letter, 0 a word end
    std::size_t letters_ = 0;
};

} // namespace talvirance
