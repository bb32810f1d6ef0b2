#pragma once

// Reading a code with the look that `demorse --auto` and `debinaire --auto` choose, as
// decodeMessage() chooses it, without holding the code or its text: the code is counted piece
// by piece on several cores while it is read on this one with the look its start chooses, the
// text held until the count has chosen.

#include "cli/arguments.h"
#include "cli/decoding.h"
#include "cli/stream/message.h"
#include "engine/coding/codetables.h"
#include "engine/text/output.h"

#include <variant>

namespace talvirance::cli {

// Reads `message` with the look chosen for it by `command`, which has --auto, writing its
// text to `sink`; or says why it could not: a byte that is not UTF-8, before anything is
// written. The pages of a mapped message are let go once read.
std::variant<Decoding, MessageError> decodeWithChosenLook(const CodeTables& tables,
                                                          const DecodingCommand& command,
                                                          const Message& message, const Sink& sink);

} // namespace talvirance::cli
