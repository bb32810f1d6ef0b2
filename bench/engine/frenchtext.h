#pragma once

// Deterministic test texts for measuring the engine and the command-line tool: the same size
// and seed give the same bytes on every machine.

#include <cstddef>
#include <cstdint>
#include <string>

namespace talvirance::bench {

// `size` bytes of French-like UTF-8 prose: words with accented letters, apostrophes, commas,
// sentence marks, spaces and CR LF line breaks. No digits, so that every code accepts it.
std::string makeFrenchText(std::size_t size, std::uint64_t seed = 1);

// `size` bytes of the hardest input for the separator collapse and the line-break repair: long
// runs of punctuation, spaces, backslashes, CR and LF, between short words. No digits either.
std::string makeWorstCase(std::size_t size, std::uint64_t seed = 1);

} // namespace talvirance::bench
