#pragma once

// The command line of talvirance-cli, read into a Command without touching any stream, so that
// every way of calling the tool can be checked on its own.

#include "engine/cle.h"
#include "engine/pipelines.h"
#include "engine/rapport.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace talvirance::cli {

struct HelpCommand {};

// Codes standard input with the code and options of one of its panels; `rapport` asks for the
// report of what the code dropped or changed.
struct CodingCommand {
    CodeOptions code;
    bool rapport = false;
};

// Works a shift out from a key instead of coding standard input.
struct CleCommand {
    std::string depart;
    std::string arrivee;
    Direction direction = Direction::Codage;
};

// Reads a Morse code back with the look `look`, or with --auto the look that reads best.
struct DemorseCommand {
    MorseOptions look;
    bool automatic = false;
};

// Reads a binary code back with the look `look`, or with --auto the look that reads best.
struct DebinaireCommand {
    BinaireOptions look;
    bool automatic = false;
};

using DecodingCommand = std::variant<DemorseCommand, DebinaireCommand>;

// Lists the keys that may have coded standard input with the shift code, best first.
struct TrouverCleCommand {
    bool nombres = false;
};

using Command =
    std::variant<HelpCommand, CleCommand, CodingCommand, DecodingCommand, TrouverCleCommand>;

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
