#pragma once

// The groups a reading of Morse or binary knows in one look of its panel.

#include "engine/coding/codetables.h"
#include "engine/coding/pipelines.h"
#include "engine/reading/twosigngroups.h"

namespace talvirance {

// The groups the Morse pipeline writes with `look`, and in the same look the groups of
// International Morse code that it never writes but other tools do: punctuation, É, the
// letters À È Ç Ñ Ä Ö Ü and CH of common tables, and the end-of-work signal.
TwoSignGroups groupsOf(const CodeTables& tables, const MorseOptions& look);

// The groups the binary pipeline writes with `look`.
TwoSignGroups groupsOf(const CodeTables& tables, const BinaireOptions& look);

} // namespace talvirance
