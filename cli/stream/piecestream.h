#pragma once

// A message that comes in blocks, for inputs too large to hold whole: the blocks are gathered
// into pieces, each cut where handing the pieces on one after the other works as handing on
// the whole, checked as UTF-8 and handed on.

#include "cli/stream/sideworker.h"
#include "engine/coding/pipelines.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace talvirance::cli {

// How much of a streamed message is gathered before a piece of it is handed on. A message no
// larger is checked whole before anything is written.
inline constexpr std::size_t kStreamPieceSize = 8 << 20;

// The first byte of the message, from 0, that does not begin a well-formed UTF-8 sequence.
struct InvalidByte {
    std::size_t offset;
};

// Why the stream stopped; what the pieces before the one that holds the fault gave is written.
using CodingStop = std::variant<InvalidByte, Refusal>;

// Below this many pieces of message, nothing is coded or read on other cores, only checked or
// counted there: their first round of work writes to memory of their own, and the system's
// first touch of it costs more than the cores save. Measured on 2 and 4 cores against one:
// messages of 10 MB coded or read with workers took 6 to 43 % longer, of 30 MB 10 to 40 % less.
inline constexpr std::size_t kWorthCoresPieces = 2;

class PieceStream {
public:
    PieceStream(const PieceStream&) = delete;
    PieceStream& operator=(const PieceStream&) = delete;

    // Takes the next bytes of the message, and hands on what of it can be handed on already.
    std::optional<CodingStop> add(std::string_view bytes);
    // The same for bytes read straight into the stream: room() gives space for at most `size`
    // of them, added() takes the first `size` of that space.
    std::span<char> room(std::size_t size);
    std::optional<CodingStop> added(std::size_t size);
    // Hands on the rest: the end of the message.
    std::optional<CodingStop> finish();

    // Hands on `message`, the whole message, cut in place rather than copied, in pieces of
    // about the same size; `handedOn(from, to)` is told each part once handed on. In place of
    // add() and finish().
    std::optional<CodingStop>
    takeWhole(std::string_view message,
              const std::function<void(std::size_t from, std::size_t to)>& handedOn);

protected:
    // `pieceSize` (at least 1) is left to the tests, which cut messages into tiny pieces.
    explicit PieceStream(std::size_t pieceSize);
    ~PieceStream() = default;

    // Whether the message is known to be long enough for coding or reading its pieces on
    // several cores to pay: kWorthCoresPieces pieces or more, by its size when it was given
    // whole, else by what has come of it so far; and there are several cores.
    bool coresPay() const;

private:
    // The last place where `bytes`, the start of what is left of the message, may be cut; 0
    // when there is none.
    virtual std::size_t lastCut(std::string_view bytes) const = 0;
    // Whether `piece` holds what the stream looks for in each piece before taking it; asked
    // on the core that checks the piece ahead where there is one. Nothing by default.
    virtual bool holdsSought(std::string_view /*piece*/) const { return false; }
    // Takes `piece`, which is UTF-8 and ends at a cut, or the message when `last`;
    // `holdsSought` is what holdsSought(piece) gave.
    virtual std::optional<CodingStop> take(std::string_view piece, bool last, bool holdsSought) = 0;

    std::optional<CodingStop> checkAndTake(std::string_view piece, bool last);
    // The end of the piece of `message` that starts at `pos`: its last cut, or the message's
    // end when the rest is no longer than a piece or holds no cut.
    std::size_t pieceEnd(std::string_view message, std::size_t pos) const;

    std::size_t pieceSize_;
    std::string_view pending() const { return {pending_.get(), pendingSize_}; }

    // The bytes taken and not handed on yet, in a block that is not zeroed when it grows.
    std::unique_ptr<char[]> pending_;
    std::size_t pendingSize_ = 0;
    std::size_t capacity_ = 0;
    std::size_t searched_ = 0; // pending() has no cut before this
    std::size_t handedOn_ = 0; // bytes of the message handed on already
    std::size_t known_ = 0;    // bytes of the message known to be there
    // Looks at the next piece of a whole message while one is taken.
    SideWorker checker_;
};

} // namespace talvirance::cli
