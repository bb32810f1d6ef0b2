#pragma once

// The commands of talvirance-cli, in the order of its help: each one's name, how it is written
// and explained, and the parser of its arguments. Adding a command is adding a row.

#include "cli/parsers.h"

#include <span>
#include <string_view>

namespace talvirance::cli {

// The sections of the help, in its order.
enum class CommandGroup { Coding, Decoding, Keys, Sheets, Sound, Braille };

struct CommandInfo {
    std::string_view name;
    CommandGroup group;
    bool readsMessage;         // from its files or standard input
    std::string_view synopsis; // what follows the name on its usage line
    std::string_view help;     // its lines under that usage line, indented by six spaces
    CommandParser parse;
};

std::span<const CommandInfo> commandTable();

// The command called `name`, or nullptr.
const CommandInfo* findCommand(std::string_view name);

} // namespace talvirance::cli
