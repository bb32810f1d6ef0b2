#pragma once

// The parsers of the commands' own arguments, each given what follows the command's name.
// A new command brings its parser in a file of its own and a row in commands.cpp.

#include "cli/arguments.h"

#include <span>
#include <string_view>

namespace talvirance::cli {

using CommandParser = ParseResult (*)(std::span<const std::string_view> args);

ParseResult parseMorse(std::span<const std::string_view> args);
ParseResult parseDecalage(std::span<const std::string_view> args);
ParseResult parseInverse(std::span<const std::string_view> args);
ParseResult parseRenverse(std::span<const std::string_view> args);
ParseResult parseBinaire(std::span<const std::string_view> args);
ParseResult parseDemorse(std::span<const std::string_view> args);
ParseResult parseDebinaire(std::span<const std::string_view> args);
ParseResult parseCle(std::span<const std::string_view> args);
ParseResult parseTrouverCle(std::span<const std::string_view> args);
ParseResult parseFiche(std::span<const std::string_view> args);
ParseResult parseParcours(std::span<const std::string_view> args);
ParseResult parseSon(std::span<const std::string_view> args);
ParseResult parseEcoute(std::span<const std::string_view> args);
ParseResult parseBraille(std::span<const std::string_view> args);
ParseResult parseDebraille(std::span<const std::string_view> args);

} // namespace talvirance::cli
