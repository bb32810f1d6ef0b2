/*
 * Cuts a message into pieces, checks each as UTF-8 and hands it to the derived class's take(),
 * either from blocks gathered in a growing buffer or straight from a message already in memory.
 * Blocks go through room() and added(), which hands on a piece once more than a piece's worth is
 * pending and a cut is found; finish() then hands on what is left. takeWhole() copies nothing and
 * may check the next piece on another core meanwhile. Both ways count the bytes taken in
 * handedOn_, which turns a fault's place in a piece into its place in the message.
 */
#include "cli/stream/piecestream.h"

#include "engine/coding/cuts.h"
#include "engine/text/utf8check.h"

#include <algorithm>

namespace talvirance::cli {

// At least 1, since pieceEnd() widens its window by this much and would never get further with 0.
PieceStream::PieceStream(std::size_t pieceSize)
    : pieceSize_(std::max<std::size_t>(pieceSize, 1)) {}

std::optional<CodingStop> PieceStream::add(std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), room(bytes.size()).begin());
    return added(bytes.size());
}

// The span stays good only until the next growth replaces the block, and its bytes count for
// nothing before added().
std::span<char> PieceStream::room(std::size_t size) {
    if (capacity_ - pendingSize_ < size) {
        // Doubling keeps copies rare; a larger block sets the size itself: with 100 of room, 90
        // pending and 200 asked, 290.
        const std::size_t capacity = std::max(capacity_ * 2, pendingSize_ + size);
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        std::copy(pending().begin(), pending().end(), grown.get());
        pending_ = std::move(grown);
        capacity_ = capacity;
    }
    return {pending_.get() + pendingSize_, size};
}

std::optional<CodingStop> PieceStream::added(std::size_t size) {
    pendingSize_ += size;
    known_ = handedOn_ + pendingSize_;
    if (pendingSize_ <= pieceSize_)
        return std::nullopt;
    // A cut reads bytes on both sides of it: the search resumes as far back as the widest of
    // the streams' cuts reads, which costs a byte or two more for the others.
    const std::size_t from = searched_ - std::min(searched_, kCutReach);
    const std::size_t found = lastCut(pending().substr(from));
    searched_ = pendingSize_;
    if (found == 0)
        return std::nullopt;
    const std::size_t cut = from + found;
    // On a stop the piece stays pending and handedOn_ stays put.
    if (auto stop = checkAndTake(pending().substr(0, cut), false))
        return stop;
    // The ranges may overlap, which a forward copy to a lower address allows.
    std::copy(pending().begin() + static_cast<std::ptrdiff_t>(cut), pending().end(),
              pending_.get());
    pendingSize_ -= cut;
    // What is left follows the last cut found, so it needs no second search.
    searched_ = pendingSize_;
    return std::nullopt;
}

std::optional<CodingStop> PieceStream::finish() {
    const std::string_view rest = pending();
    // Goes through even with nothing pending, so that take() learns of the end.
    searched_ = 0;
    auto stop = checkAndTake(rest, true);
    pendingSize_ = 0;
    return stop;
}

bool PieceStream::coresPay() const {
    return known_ >= kWorthCoresPieces * pieceSize_ && coresUpTo(2) > 1;
}

std::size_t PieceStream::pieceEnd(std::string_view message, std::size_t pos) const {
    if (message.size() - pos <= pieceSize_)
        return message.size();
    // The last cut of the next piece; without one, of what each widening adds.
    for (std::size_t from = pos, end = pos + pieceSize_;;) {
        if (const std::size_t found = lastCut(message.substr(from, end - from)); found != 0)
            return from + found;
        if (end == message.size())
            return message.size();
        // A cut reads bytes on both sides of it, as in added().
        from = end - std::min(end - pos, kCutReach);
        end = std::min(message.size(), end + pieceSize_);
    }
}

std::optional<CodingStop>
PieceStream::takeWhole(std::string_view message,
                       const std::function<void(std::size_t from, std::size_t to)>& handedOn) {
    // What is known of a piece before it is taken.
    struct Looked {
        std::optional<std::size_t> invalid;
        bool holdsSought = false;
    };
    const auto look = [this](std::string_view piece) {
        Looked looked{firstInvalidUtf8(piece)};
        if (!looked.invalid)
            looked.holdsSought = holdsSought(piece);
        return looked;
    };
    known_ = message.size();
    std::size_t pos = 0;
    std::size_t end = pieceEnd(message, pos);
    Looked looked = look(message.substr(0, end));
    while (!looked.invalid) {
        const bool last = end == message.size();
        // The next piece is looked at on another core while this one is taken.
        const std::size_t nextEnd = last ? end : pieceEnd(message, end);
        const std::string_view next = message.substr(end, nextEnd - end);
        Looked nextLooked;
        const auto lookAtNext = [&] {
            nextLooked = look(next);
        };
        // Declared after what its job writes to, so that an early return or a throw waits for the
        // job before those locals go.
        std::optional<SideWorker::Job> looking;
        if (sideWorkPays(next.size()))
            looking.emplace(checker_, lookAtNext);
        if (auto stop = take(message.substr(pos, end - pos), last, looked.holdsSought))
            return stop;
        handedOn_ += end - pos;
        handedOn(pos, end);
        if (last)
            return std::nullopt;
        if (looking)
            looking->wait();
        else
            lookAtNext();
        looked = nextLooked;
        pos = end;
        end = nextEnd;
    }
    // After 16 bytes handed on, a fault at 3 in this piece is reported as 19.
    return InvalidByte{handedOn_ + *looked.invalid};
}

std::optional<CodingStop> PieceStream::checkAndTake(std::string_view piece, bool last) {
    if (const std::optional<std::size_t> invalid = firstInvalidUtf8(piece))
        return InvalidByte{handedOn_ + *invalid};
    if (auto stop = take(piece, last, holdsSought(piece)))
        return stop;
    // Moved only after take(), as the offset above counts from the piece's start.
    handedOn_ += piece.size();
    return std::nullopt;
}

} // namespace talvirance::cli
