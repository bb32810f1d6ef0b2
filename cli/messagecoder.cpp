#include "cli/messagecoder.h"

#include "cli/fdsink.h"
#include "engine/decoupe.h"

#include <limits>

namespace talvirance::cli {

MessageCoder::MessageCoder(const CodeTables& tables, const CodeOptions& code, const Sink& sink,
                           std::size_t pieceSize)
    : PieceStream(pieceSize)
    , tables_(tables)
    , code_(code)
    , out_(sink, kOutputChunkSize)
    , secondHalf_(sink, std::numeric_limits<std::size_t>::max()) {}

std::size_t MessageCoder::lastCut(std::string_view bytes) const {
    return lastCodingCut(bytes);
}

std::optional<CodingStop> MessageCoder::take(std::string_view piece, bool, bool) {
    LossReport pieceReport;
    const auto countReport = [&] {
        pieceReport = RapportPertes(tables_, code_, piece);
    };
    // The report reads the same bytes as the code and writes nothing: counted on another core
    // while a large piece is coded, it adds next to nothing to the time of the command.
    std::optional<SideWorker::Job> reporting;
    if (report_ != nullptr && piece.size() >= kSideWorkSize)
        reporting.emplace(reporter_, countReport);
    const std::optional<Refusal> refusal = code(piece);
    if (reporting)
        reporting->wait();
    if (refusal)
        return *refusal;
    if (report_ != nullptr) {
        if (!reporting)
            countReport();
        addLaterReport(*report_, pieceReport);
    }
    return std::nullopt;
}

// Codes `piece` and writes its code before the next piece is read, so that a fault further on
// leaves it written. A large piece is cut in two where the code of the halves one after the
// other is the code of the whole, and the second half coded on another core meanwhile.
std::optional<Refusal> MessageCoder::code(std::string_view piece) {
    const std::size_t half =
        piece.size() >= kSideWorkSize ? lastCodingCut(piece.substr(0, piece.size() / 2)) : 0;
    if (half == 0) {
        std::optional<Refusal> refusal = Valider(tables_, code_, piece, out_);
        out_.finish();
        return refusal;
    }
    // Asked of the whole piece first, so that a refused piece writes nothing, as when it is
    // coded whole; its halves then cannot be refused.
    if (std::optional<Refusal> refusal = RefusCode(code_, piece))
        return refusal;
    SideWorker::Job second(halfCoder_,
                           [&] { (void)Valider(tables_, code_, piece.substr(half), secondHalf_); });
    (void)Valider(tables_, code_, piece.substr(0, half), out_);
    out_.finish();
    second.wait();
    secondHalf_.finish();
    return std::nullopt;
}

} // namespace talvirance::cli
