#pragma once

// The keys of the shift code as talvirance-cli prints them, for `cle` and `trouver-cle`.

#include "engine/key/ranking.h"
#include "engine/key/scoutkey.h"

#include <cstddef>
#include <string>

namespace talvirance::cli {

// How many characters of its decoded text a line of `trouver-cle` shows.
inline constexpr std::size_t kCandidatePreviewCharacters = 60;

// The options to give to `decalage` for `settings`: "--decalage -4 --nombres", "--decalage 10".
std::string decalageOptions(const ShiftSettings& settings);

// One line of `trouver-cle`, line feed included: the options of `decalage`, a tab, the scout
// key, a tab, and the start of the decoded text as oneLinePreview() shows it.
std::string candidateLine(const ShiftCandidate& candidate);

} // namespace talvirance::cli
