#pragma once

// Reading Morse and binary codes back into text: the inverse of the pipelines of codes 0 and
// 4, for each look their panels offer, and an automatic choice of the look.

#include "engine/codetables.h"
#include "engine/groupes.h"
#include "engine/pipelines.h"

#include <cstddef>
#include <string_view>

namespace talvirance {

// The text of a Morse code written with the look `look` (the options of the Morse panel), in
// the layout readGroups() reads: letters and digits in upper case, words and sentences as the
// separators say, unknown groups between brackets. The groups are those that ValiderMorse
// writes with the same options, so decoding its code gives the message back up to case,
// accents and the characters the code drops; and, as other tools write them, the groups of
// International Morse code for . , ? ' ! / ( ) & : ; = + - _ " @ and É, and the end-of-work
// signal ...-.-, which ends the message (the groups after it are not read).
DecodeResult DecodeMorse(const CodeTables& tables, std::string_view code, const MorseOptions& look);

// The same for the binary code of ValiderBinaire with the options `look` (letters only).
DecodeResult DecodeBinaire(const CodeTables& tables, std::string_view code,
                           const BinaireOptions& look);

struct MorseAutoResult {
    DecodeResult decoded;
    MorseOptions look; // the look chosen
};

struct BinaireAutoResult {
    DecodeResult decoded;
    BinaireOptions look; // the look chosen
};

// Longest part of a code whose readings the automatic choice scores, plenty to tell French
// from the other readings.
inline constexpr std::size_t kAutoScoredBytes = 64 * 1024;

// The code read with the look of its four that has the fewest unknown groups in the whole
// code, then the most French reading (frenchScore) of its first kAutoScoredBytes bytes, cut
// after a separator (leadingGroups), then the first in the order: no option, signs exchanged,
// other look, both. Takes about the time of one reading, and the memory of its text; twice
// that when the counts of the whole code choose another look than those of its start.
MorseAutoResult DecodeMorseAuto(const CodeTables& tables, std::string_view code);
BinaireAutoResult DecodeBinaireAuto(const CodeTables& tables, std::string_view code);

} // namespace talvirance
