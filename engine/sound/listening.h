#pragma once

// Reading Morse back from a recording ("écoute"): the tones are found and followed, their
// marks and silences told apart, their lengths give the code with the program's separators,
// the Morse decoder reads it, and the tone that reads best as Morse is kept.

#include "engine/coding/codetables.h"
#include "engine/reading/groups.h"
#include "engine/sound/samples.h"

#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace talvirance {

// The band where the tone is looked for.
inline constexpr double kLowestToneHz = 250;
inline constexpr double kHighestToneHz = 4000;

// What a recording with no Morse in it gives.
inline constexpr std::string_view kNoMorseHeard = "Aucun Morse entendu.";

struct Ecoute {
    bool heard = false;      // whether any Morse was heard; all else is empty when not
    std::string morse;       // "." and "-" with the program's backslashes
    DecodeResult decoded;    // what DecodeMorse reads in it
    double toneHz = 0;       // the tone read, its middle pitch
    double lowestToneHz = 0; // and the range it drifted over
    double highestToneHz = 0;
    std::optional<double> otherToneHz; // another tone heard, that carried less Morse
    double wordsPerMinute = 0;         // the speed heard, by the PARIS standard
};

struct EcouteResult {
    std::optional<Ecoute> ecoute;
    std::string error; // why the file cannot be read, in French, when there is no ecoute
};

// Reads the recording `source` three times from its start: for the tones, for the speed, then
// for the code. Memory grows with the length only by the list of marks and silences and a
// few hundred bytes per second for the tones.
EcouteResult Ecouter(const CodeTables& tables, SampleSource& source);
// The same for the WAV file `in`, a file that can seek.
EcouteResult Ecouter(const CodeTables& tables, std::istream& in);

} // namespace talvirance
