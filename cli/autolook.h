#pragma once

// The look that `demorse --auto` and `debinaire --auto` read a code with, chosen as
// decodeMessage() chooses it, but on a code counted piece by piece on several cores rather
// than read whole: the text then goes out as it is read, and neither is held.

#include "cli/arguments.h"
#include "cli/input.h"
#include "cli/piecestream.h"
#include "engine/codetables.h"

#include <variant>

namespace talvirance::cli {

// `command`, which has --auto, with the look chosen for `code` and without --auto; or the
// first byte of `code` that does not begin a well-formed UTF-8 sequence, checked on the way.
// The pages of a mapped code are let go once counted.
std::variant<DecodingCommand, InvalidByte>
withChosenLook(const CodeTables& tables, const DecodingCommand& command, const InputBuffer& code);

} // namespace talvirance::cli
