#include "cli/stream/messagedecoder.h"

#include "cli/stream/fdsink.h"
#include "engine/reading/groups.h"

#include <utility>
#include <variant>

namespace talvirance::cli {
namespace {

DecodeStream streamFor(const CodeTables& tables, const DecodingCommand& command, const Sink& sink) {
    return std::visit(
        [&](const auto& c) { return DecodeStream(tables, c.look, sink, kOutputChunkSize); },
        command);
}

} // namespace

MessageDecoder::MessageDecoder(const CodeTables& tables, const DecodingCommand& command,
                               const Sink& sink, std::size_t pieceSize, std::function<bool()> goOn)
    : PieceStream(pieceSize)
    , stream_(streamFor(tables, command, sink))
    , goOn_(std::move(goOn)) {}

std::size_t MessageDecoder::lastCut(std::string_view bytes) const {
    return lastGroupStart(bytes);
}

bool MessageDecoder::holdsSought(std::string_view piece) const {
    // Only reading in halves must know it before: otherwise the stream looks for the layout
    // separators itself, slice by slice, while the bytes are in the cache for the reading,
    // rather than in a pass of its own over the whole piece.
    if (!sideWorkPays(piece.size() / 2))
        return true;
    return holdsLayoutSeparator(piece);
}

std::optional<CodingStop> MessageDecoder::take(std::string_view piece, bool last,
                                               bool holdsSought) {
    if (goOn_ && !goOn_())
        return std::nullopt;
    read(piece, last, holdsSought, coresPay());
    return std::nullopt;
}

void MessageDecoder::read(std::string_view piece, bool last, bool holdsSought, bool inHalves) {
    // A large piece of the program's own codes, which hold no layout separators and need no
    // rewriting, is read in two halves at once, the second joined after the first.
    if (const std::size_t cut =
            holdsSought || !inHalves || !sideWorkPays(piece.size() / 2) || !stream_.mayReadApart()
                ? 0
                : lastGroupStart(piece.substr(0, piece.size() / 2));
        cut != 0) {
        DecodeStream::ApartReading second;
        SideWorker::Job reading(halfReader_,
                                [&] { second = stream_.readApart(piece.substr(cut), last); });
        stream_.read(piece.substr(0, cut), false, false);
        reading.wait();
        stream_.join(std::move(second));
        return;
    }
    stream_.read(piece, last, holdsSought);
}

} // namespace talvirance::cli
