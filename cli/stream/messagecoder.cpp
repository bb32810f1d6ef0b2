#include "cli/stream/messagecoder.h"

#include "cli/stream/fdsink.h"
#include "engine/coding/cuts.h"

#include <algorithm>
#include <limits>

namespace talvirance::cli {

namespace {

// The most parts a piece is cut into, each coded on a core of its own.
constexpr std::size_t kMostParts = 4;

std::size_t codingCores() {
    return coresUpTo(kMostParts);
}

} // namespace

MessageCoder::MessageCoder(const CodeTables& tables, const CodeOptions& code, const Sink& sink,
                           std::size_t pieceSize)
    : PieceStream(pieceSize)
    , tables_(tables)
    , code_(code)
    , out_(sink, kOutputChunkSize)
    , partCoders_(std::make_unique<SideWorker[]>(codingCores() - 1))
    , reporters_(std::make_unique<SideWorker[]>(codingCores())) {
    for (std::size_t part = 1; part < codingCores(); ++part)
        laterParts_.emplace_back(sink, std::numeric_limits<std::size_t>::max());
}

std::size_t MessageCoder::lastCut(std::string_view bytes) const {
    return lastCodingCut(bytes);
}

std::optional<CodingStop> MessageCoder::take(std::string_view piece, bool, bool) {
    // The report reads the same bytes as the code and writes nothing: counted in parts, each on
    // a core of its own, while a large piece is coded, it adds next to nothing to the time of
    // the command.
    std::vector<std::string_view> parts;
    if (report_ != nullptr)
        parts = reportParts(piece);
    std::vector<LossReport> reports(parts.size());
    std::vector<std::optional<SideWorker::Job>> reporting(parts.size());
    for (std::size_t part = 0; part < parts.size() && sideWorkPays(piece.size()); ++part)
        reporting[part].emplace(reporters_[part], [this, &parts, &reports, part] {
            reports[part] = reportLosses(tables_, code_, parts[part]);
        });
    const std::optional<Refusal> refusal = code(piece);
    for (std::optional<SideWorker::Job>& job : reporting)
        if (job)
            job->wait();
    if (refusal)
        return *refusal;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        if (!reporting[part])
            reports[part] = reportLosses(tables_, code_, parts[part]);
        addLaterReport(*report_, reports[part]);
    }
    return std::nullopt;
}

std::vector<std::string_view> MessageCoder::reportParts(std::string_view piece) const {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (const std::size_t start : partStarts(piece)) {
        parts.push_back(piece.substr(from, start - from));
        from = start;
    }
    parts.push_back(piece.substr(from));
    return parts;
}

std::vector<std::size_t> MessageCoder::partStarts(std::string_view round) const {
    if (round.size() < kSideWorkSize)
        return {};
    const std::size_t parts =
        std::min(laterParts_.size() + 1, std::max<std::size_t>(2, round.size() / kSideWorkSize));
    std::vector<std::size_t> starts;
    for (std::size_t part = 1; part < parts; ++part) {
        const std::size_t start = lastCodingCut(round.substr(0, round.size() * part / parts));
        if (start <= (starts.empty() ? 0 : starts.back()))
            break;
        starts.push_back(start);
    }
    return starts;
}

// Codes `piece` and writes its code before the next piece is read, so that a fault further on
// leaves it written. A large piece is coded in rounds of a part per core, each part of about
// kSideWorkSize bytes: the rounds and parts are cut where their codes one after the other are
// the code of the whole, and the later parts of a round, coded on other cores meanwhile, are
// held until the parts before them are written.
std::optional<Refusal> MessageCoder::code(std::string_view piece) {
    if (piece.size() < kSideWorkSize || !coresPay()) {
        std::optional<Refusal> refusal = Valider(tables_, code_, piece, out_);
        out_.finish();
        return refusal;
    }
    // Asked of the whole piece first, so that a refused piece writes nothing, as when it is
    // coded whole; its parts then cannot be refused.
    if (std::optional<Refusal> refusal = RefusCode(code_, piece))
        return refusal;
    const std::size_t roundSize = (laterParts_.size() + 1) * kSideWorkSize;
    while (!piece.empty()) {
        const std::size_t cut =
            piece.size() > roundSize ? lastCodingCut(piece.substr(0, roundSize)) : 0;
        const std::string_view round = piece.substr(0, cut == 0 ? piece.size() : cut);
        codeRound(round);
        piece.remove_prefix(round.size());
    }
    return std::nullopt;
}

void MessageCoder::codeRound(std::string_view round) {
    const std::vector<std::size_t> starts = partStarts(round);
    std::vector<std::optional<SideWorker::Job>> coding(starts.size());
    for (std::size_t part = 0; part < starts.size(); ++part) {
        const std::size_t end = part + 1 < starts.size() ? starts[part + 1] : round.size();
        const std::string_view bytes = round.substr(starts[part], end - starts[part]);
        coding[part].emplace(partCoders_[part], [this, bytes, part] {
            (void)Valider(tables_, code_, bytes, laterParts_[part]);
        });
    }
    (void)Valider(tables_, code_, round.substr(0, starts.empty() ? round.size() : starts.front()),
                  out_);
    out_.finish();
    for (std::size_t part = 0; part < starts.size(); ++part) {
        coding[part]->wait();
        laterParts_[part].finish();
    }
}

} // namespace talvirance::cli
