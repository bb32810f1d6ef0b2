#pragma once

// Running "braille" and "debraille" (BrailleCommand, DebrailleCommand in arguments.h): a
// message as Unicode Braille patterns, and such patterns read back.

#include "cli/arguments.h"
#include "cli/console.h"

#include <string_view>

namespace talvirance::cli {

// Writes `message` in Braille, then with `rapport` what the code changed; gives the exit code.
int runBraille(Console& console, const CodeTables& tables, const BrailleCommand& command,
               std::string_view message);

// Writes the text of `patterns`, then how many cells it could not read; gives the exit code.
int runDebraille(Console& console, std::string_view patterns);

} // namespace talvirance::cli
