#pragma once

// Reading back a Morse or binary code that comes in blocks, with the look given: each piece
// is read as soon as it can be cut before a group, and its text written.

#include "cli/arguments.h"
#include "cli/stream/piecestream.h"
#include "engine/reading/decodestream.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace talvirance::cli {

class MessageDecoder final : public PieceStream {
public:
    // Reads with the look of `command`, which must not be --auto, writing the text to `sink`.
    // `goOn`, when given, is asked before each piece: once it says no, the rest of the code is
    // left unread.
    MessageDecoder(const CodeTables& tables, const DecodingCommand& command, const Sink& sink,
                   std::size_t pieceSize = kStreamPieceSize, std::function<bool()> goOn = {});

    // What the whole code gave but its text, once the stream is finished.
    DecodeResult result() { return stream_.finish(); }

    // Reads `piece` as the stream does, for a caller that hands on the pieces of its own
    // stream: UTF-8, cut before a group or the code's end when `last`; `holdsSought` as
    // holdsSought() gives it; `inHalves` when a large piece may be read in two halves at once.
    void read(std::string_view piece, bool last, bool holdsSought, bool inHalves);

private:
    std::size_t lastCut(std::string_view bytes) const override;
    // The separators of other tools' layouts, which the reading must look for when a piece
    // holds one.
    bool holdsSought(std::string_view piece) const override;
    std::optional<CodingStop> take(std::string_view piece, bool last, bool holdsSought) override;

    DecodeStream stream_;
    std::function<bool()> goOn_;
    // Reads the second half of large pieces.
    SideWorker halfReader_;
};

} // namespace talvirance::cli
