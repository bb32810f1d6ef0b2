#pragma once

// Reading a code with the look that `demorse --auto` and `debinaire --auto` choose, as
// decodeMessage() chooses it, without holding the code or its text. A code at hand whole (a
// mapped file) has its start counted, which may settle the look; if not, it is counted piece by
// piece on several cores while it is read on this one with the look its start chooses, the
// text held until the count has chosen. Another is held while its start is counted, then read
// on as it comes when the start settles the look, else set aside whole and read as the first.

#include "cli/arguments.h"
#include "cli/decoding.h"
#include "cli/stream/message.h"
#include "engine/coding/codetables.h"
#include "engine/text/output.h"

#include <string>
#include <variant>
#include <vector>

namespace talvirance::cli {

// Reads the message of `files` with the look chosen for it by `command`, which has --auto,
// writing its text to `sink`; or says why it could not, as readMessage() and streamMessage()
// do. A byte that is not UTF-8 stops it before anything is written, unless the look was
// settled by the start of a code longer than kStreamPieceSize (then as streamMessage()). The
// pages of a mapped message are let go once read.
std::variant<Decoding, MessageError> decodeWithChosenLook(const CodeTables& tables,
                                                          const DecodingCommand& command,
                                                          const std::vector<std::string>& files,
                                                          const Sink& sink);

} // namespace talvirance::cli
