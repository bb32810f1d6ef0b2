#pragma once

// The command line of talvirance-cli, read into a Command without touching any stream, so that
// every way of calling the tool can be checked on its own.

#include "engine/cle.h"
#include "engine/pipelines.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace talvirance::cli {

struct HelpCommand {};

struct MorseCommand {
    MorseOptions options;
};

struct DecalageCommand {
    DecalageOptions options;
};

struct InversCommand {
    InversOptions options;
};

struct RenversCommand {};

struct BinaireCommand {
    BinaireOptions options;
};

// Works a shift out from a key instead of coding standard input.
struct CleCommand {
    std::string depart;
    std::string arrivee;
    Direction direction = Direction::Codage;
};

// The commands that code standard input.
using CodingCommand =
    std::variant<MorseCommand, DecalageCommand, InversCommand, RenversCommand, BinaireCommand>;

using Command = std::variant<HelpCommand, CleCommand, CodingCommand>;

// What is wrong with the command line, in French, without the usage that follows it.
struct UsageError {
    std::string message;
};

using ParseResult = std::variant<Command, UsageError>;

// Reads the arguments that follow the program's name. No argument, or "--help" / "-h" anywhere,
// asks for help. Option values are taken as they are, so "--decalage -4" and a key side "-3"
// work; "--" ends the options of "cle", for a key side that begins with "--".
ParseResult parseArguments(std::span<const std::string_view> args);

} // namespace talvirance::cli
