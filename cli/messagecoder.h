#pragma once

// Coding a message that comes in blocks, for inputs too large to hold whole: each block is
// checked as UTF-8 and coded as soon as it can be cut where coding the pieces one after the
// other gives the code of the whole (lastCodingCut).

#include "engine/pipelines.h"
#include "engine/rapport.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace talvirance::cli {

// How much of a streamed message is gathered before a piece of it is coded. A message no
// larger is checked whole before anything of its code is written.
inline constexpr std::size_t kStreamPieceSize = 8 << 20;

// The first byte of the message, from 0, that does not begin a well-formed UTF-8 sequence.
struct InvalidByte {
    std::size_t offset;
};

// Why coding stopped; the code of the text before the piece that holds the fault is written.
using CodingStop = std::variant<InvalidByte, Refusal>;

class MessageCoder {
public:
    // Codes with `code`, which must not be RenversOptions, into `sink`. `pieceSize` (at
    // least 1) is left to the tests, which cut messages into tiny pieces.
    MessageCoder(const CodeTables& tables, const CodeOptions& code, const Sink& sink,
                 std::size_t pieceSize = kStreamPieceSize);

    // Also gathers into `report` what the code drops or changes in each piece coded, so that
    // at the end it holds the report of the whole message.
    void reportInto(LossReport& report) { report_ = &report; }

    // Takes the next bytes of the message, and codes what of it can be coded already.
    std::optional<CodingStop> add(std::string_view bytes);
    // Codes the rest: the end of the message.
    std::optional<CodingStop> finish();

private:
    std::optional<CodingStop> code(std::string_view piece);

    const CodeTables& tables_;
    const CodeOptions& code_;
    const Sink& sink_;
    std::size_t pieceSize_;
    std::string pending_;      // the bytes taken and not coded yet
    std::size_t searched_ = 0; // pending_ has no cut before this
    std::size_t coded_ = 0;    // bytes of the message coded already
    LossReport* report_ = nullptr;
};

} // namespace talvirance::cli
