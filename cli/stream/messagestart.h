#pragma once

// The start of a message that comes in blocks, for commands that read no further: the rest is
// checked as UTF-8 as it comes, then let go.

#include "cli/stream/piecestream.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace talvirance::cli {

class MessageStart final : public PieceStream {
public:
    // Keeps the first `size` bytes of the message.
    explicit MessageStart(std::size_t size, std::size_t pieceSize = kStreamPieceSize);

    // The bytes kept: the whole message when it is no longer than the size given.
    std::string_view text() const { return kept_; }

private:
    std::size_t lastCut(std::string_view bytes) const override;
    std::optional<CodingStop> take(std::string_view piece, bool last, bool) override;

    std::size_t size_;
    std::string kept_;
};

} // namespace talvirance::cli
