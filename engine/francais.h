#pragma once

#include "engine/codetables.h"

#include <string_view>

namespace talvirance {

// How French `text` reads, higher being more French: for each letter, the log-probability in
// French of that letter after the one before it (or after a word start), and of each word's
// end after its last letter, plus a bonus for each of the most common French words, all
// divided by the number of letters. Letters count in either case and accented ones as
// TableLettres folds them; every other character ends a word. Meant for comparing readings of
// one code, not texts of different kinds. A text without letters gets the lowest double.
double frenchScore(const CodeTables& tables, std::string_view text);

} // namespace talvirance
