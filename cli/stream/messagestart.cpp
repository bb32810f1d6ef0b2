#include "cli/stream/messagestart.h"

#include "engine/text/utf8sequence.h"

#include <algorithm>

namespace talvirance::cli {

MessageStart::MessageStart(std::size_t size, std::size_t pieceSize)
    : PieceStream(pieceSize)
    , size_(size) {}

// Before the last byte that is not a continuation byte: no character is split.
std::size_t MessageStart::lastCut(std::string_view bytes) const {
    for (std::size_t pos = bytes.size(); pos > 1; --pos)
        if (!isContinuationByte(static_cast<unsigned char>(bytes[pos - 1])))
            return pos - 1;
    return 0;
}

std::optional<CodingStop> MessageStart::take(std::string_view piece, bool, bool) {
    kept_.append(piece.substr(0, std::min(piece.size(), size_ - kept_.size())));
    return std::nullopt;
}

} // namespace talvirance::cli
