#pragma once

// Finding the key of a message coded by the shift code (code 1): the message read with each
// of the 26 shifts, ranked by how French each reading is.

#include "engine/coding/codetables.h"
#include "engine/key/scoutkey.h"
#include "engine/reading/groups.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talvirance {

struct ShiftCandidate {
    // The coding shift, -12 to 13, the one of least size among those equivalent modulo 26.
    int shift;
    // The settings of the shift panel that code with this key: `shift` as TxtDecal holds it
    // ("-4", "10") and the numbers option.
    ShiftSettings key;
    // The key as scouts write it, with A (or 1) on one side, so that DeterminerDecal reads it
    // back as `key` in "codage": "A->K", "B->A" without numbers, "A->11", "E->1" with them.
    std::string scoutKey;
    // The message read with this key (its first kRankedBytes bytes when longer).
    std::string text;
    // Groups of a numbers message that this key cannot read (always 0 without numbers).
    std::size_t unknownCount;
    // frenchScore of `text`.
    double score;
};

// Longest part of a message that RankShifts reads, plenty to tell French from the
// other readings. The candidates of a longer message hold the reading of its first kRankedBytes
// bytes, cut after a separator; DecodeDecalage gives the whole reading of any key.
inline constexpr std::size_t kRankedBytes = 64 * 1024;

// The 26 keys that may have coded `coded`, best first: the fewest unknown groups, then the
// highest score, then the smaller coding shift from 0 to 25.
std::vector<ShiftCandidate> RankShifts(const CodeTables& tables, std::string_view coded,
                                       bool nombres);

// `coded` read with the key of coding shift `shift` (any value, taken modulo 26). Without
// numbers this is ValiderDecalage with the opposite shift, so exactly what the program writes
// when decoding. With numbers each group between separators is read by itself, as readGroups
// reads them: a number 1 to 26 is the letter of that rank and a letter is a digit, both moved
// back by the shift: with shift 0, "11\4\\5\" reads "KD E".
DecodeResult DecodeDecalage(const CodeTables& tables, std::string_view coded, int shift,
                            bool nombres);

} // namespace talvirance
