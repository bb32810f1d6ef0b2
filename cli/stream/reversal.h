#pragma once

// The reversed text of a message written from its end, piece by piece: each piece of the
// message is let go once its reversal is written, so a mapped file is never held whole.

#include "cli/stream/piecestream.h"
#include "engine/text/output.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace talvirance::cli {

// Called with each part [from, to) of the message once it has been reversed and written.
using DoneWith = std::function<void(std::size_t from, std::size_t to)>;

// Writes ValiderRenvers of `message` to `sink`, reversing from the end pieces of about
// `pieceSize` bytes cut between two ASCII letters (firstCodingCut); a piece grows until it
// holds such a cut or reaches the start.
void writeReversed(std::string_view message, const Sink& sink, const DoneWith& doneWith,
                   std::size_t pieceSize = kStreamPieceSize);

} // namespace talvirance::cli
