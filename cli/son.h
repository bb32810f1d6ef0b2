#pragma once

// Running "son" and "ecoute" (SonCommand, EcouteCommand in arguments.h): Morse written as a
// WAV file, and read back from one.

#include "cli/arguments.h"
#include "cli/console.h"
#include "engine/sound/listening.h"

#include <string>
#include <string_view>

namespace talvirance::cli {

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
