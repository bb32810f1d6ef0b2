#pragma once

// The French texts that talvirance-cli prints about itself.

#include "cli/commands.h"

#include <string>

namespace talvirance::cli {

// The whole help, printed by --help: every command with its options, the files, the exit
// codes.
std::string usageText();

// The help of one command, printed by "help COMMAND" and "COMMAND --help".
std::string commandHelp(const CommandInfo& command);

// The few lines on standard error when no command is given.
std::string shortUsage();

// "talvirance-cli (Talvirance) 1.0.0", from the project's version, and a line feed.
std::string versionText();

} // namespace talvirance::cli
