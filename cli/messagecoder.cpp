#include "cli/messagecoder.h"

#include "cli/fdsink.h"
#include "engine/decoupe.h"

namespace talvirance::cli {

namespace {

// Below this size a piece's report is counted after its code, on the same thread: handing it
// to another would cost more than the counting.
constexpr std::size_t kConcurrentReportSize = 1 << 20;

} // namespace

MessageCoder::MessageCoder(const CodeTables& tables, const CodeOptions& code, const Sink& sink,
                           std::size_t pieceSize)
    : PieceStream(pieceSize)
    , tables_(tables)
    , code_(code)
    , out_(sink, kOutputChunkSize) {}

std::size_t MessageCoder::lastCut(std::string_view bytes) const {
    return lastCodingCut(bytes);
}

std::optional<CodingStop> MessageCoder::take(std::string_view piece, bool) {
    LossReport pieceReport;
    const auto countReport = [&] {
        pieceReport = RapportPertes(tables_, code_, piece);
    };
    // The report reads the same bytes as the code and writes nothing: counted on another core
    // while a large piece is coded, it adds next to nothing to the time of the command.
    std::optional<SideWorker::Job> beside;
    if (report_ != nullptr && piece.size() >= kConcurrentReportSize) {
        if (!reporter_)
            reporter_.emplace();
        beside.emplace(*reporter_, countReport);
    }
    const std::optional<Refusal> refusal = Valider(tables_, code_, piece, out_);
    // What each piece gives is written before the next is read: a fault further on leaves it.
    out_.finish();
    if (beside)
        beside->wait();
    if (refusal)
        return *refusal;
    if (report_ != nullptr) {
        if (!beside)
            countReport();
        addLaterReport(*report_, pieceReport);
    }
    return std::nullopt;
}

} // namespace talvirance::cli
