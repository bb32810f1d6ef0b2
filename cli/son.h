#pragma once

// Running "son" and "ecoute" (SonCommand, EcouteCommand in arguments.h): Morse written as a
// WAV file, and read back from a recording (ecoute.cpp, in talvirance-fiche: the recordings'
// libraries would slow down every start of the tool).

#include "cli/arguments.h"
#include "cli/console.h"
#include "engine/sound/listening.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace talvirance::cli {

// `count` followed by `one`, or `many` past 1.
inline std::string countText(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count <= 1 ? one : many);
}

// Writes the sound of `input` (a Morse code, or a message with `texte`); gives the exit code.
int runSon(Console& console, const CodeTables& tables, const SonCommand& command,
           std::string_view input);

// Reads the recording and writes what it says; gives the exit code.
int runEcoute(Console& console, const CodeTables& tables, const EcouteCommand& command);

// What standard error says of a reading: the tone, the speed, the unknown groups, another tone.
std::string heardNotes(const Ecoute& heard);

// Reads Morse live from the microphone onto standard output until interrupted (micro.cpp, or
// a refusal in a build without sound).
int runEcouteMicro(Console& console, const CodeTables& tables, const EcouteCommand& command);

} // namespace talvirance::cli
