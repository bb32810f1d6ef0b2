#pragma once

// Reading a Morse or binary code back for `demorse` and `debinaire`, and what the tool says
// about it on standard error.

#include "cli/arguments.h"
#include "engine/coding/codetables.h"
#include "engine/reading/groups.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace talvirance::cli {

// How many characters of an unknown group its line on standard error shows.
inline constexpr std::size_t kGroupPreviewCharacters = 40;

struct Decoding {
    DecodeResult decoded;
    // With --auto, the command that reads the code with the look chosen, "demorse --binaire";
    // empty otherwise.
    std::string chosenLook;
};

Decoding decodeMessage(const CodeTables& tables, const DecodingCommand& command,
                       std::string_view code);

// The command that reads with the look of `command`, as the notes name the look chosen:
// "demorse --binaire", "debinaire sans option".
std::string lookName(const DecodingCommand& command);

// What standard error gets after the text, each line ending with a line feed: the look chosen,
// what the reading guessed of how the code was written (guessNotes), then the unknown groups
// counted and listed with their rank from 1 and the position of their first byte from 0, then where
// an end-of-work signal left groups unread. Empty when there is none of these.
std::string decodingNotes(const Decoding& decoding);

} // namespace talvirance::cli
