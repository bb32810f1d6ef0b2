#pragma once

// Reading Morse back from a recording ("écoute"): the tone is found, its marks and silences
// are told apart, their lengths give the code with the program's separators, and the Morse
// decoder reads it.

#include "engine/coding/codetables.h"
#include "engine/reading/groups.h"

#include <istream>
#include <optional>
#include <string>

namespace talvirance {

// The band where the tone is looked for.
inline constexpr double kLowestToneHz = 250;
inline constexpr double kHighestToneHz = 1250;

struct Ecoute {
    std::string morse;         // "." and "-" with the program's backslashes
    DecodeResult decoded;      // what DecodeMorse reads in it
    double toneHz = 0;         // the tone found
    double wordsPerMinute = 0; // the speed heard, by the PARIS standard
};

struct EcouteResult {
    std::optional<Ecoute> ecoute;
    std::string error; // why the file cannot be read, in French, when there is no ecoute
};

// Reads the WAV file `in` (a file, read three times from its start: for the tone, for the
// speed, then for the code). Memory stays the same whatever the length, but for the list of
// marks and silences.
EcouteResult Ecouter(const CodeTables& tables, std::istream& in);

} // namespace talvirance
