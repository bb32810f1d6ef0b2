#include "cli/messagecoder.h"

#include "cli/fdsink.h"
#include "engine/decoupe.h"
#include "engine/utf8check.h"

#include <algorithm>

namespace talvirance::cli {

MessageCoder::MessageCoder(const CodeTables& tables, const CodeOptions& code, const Sink& sink,
                           std::size_t pieceSize)
    : tables_(tables)
    , code_(code)
    , sink_(sink)
    , pieceSize_(std::max<std::size_t>(pieceSize, 1)) {}

std::optional<CodingStop> MessageCoder::add(std::string_view bytes) {
    pending_.append(bytes);
    if (pending_.size() <= pieceSize_)
        return std::nullopt;
    // A cut needs the letter before it: the search resumes one byte back.
    const std::size_t from = searched_ == 0 ? 0 : searched_ - 1;
    const std::size_t found = lastCodingCut(std::string_view(pending_).substr(from));
    searched_ = pending_.size();
    if (found == 0)
        return std::nullopt;
    const std::size_t cut = from + found;
    if (auto stop = code(std::string_view(pending_).substr(0, cut)))
        return stop;
    pending_.erase(0, cut);
    searched_ = pending_.size();
    return std::nullopt;
}

std::optional<CodingStop> MessageCoder::finish() {
    const std::string rest = std::move(pending_);
    pending_.clear();
    searched_ = 0;
    return code(rest);
}

std::optional<CodingStop> MessageCoder::code(std::string_view piece) {
    if (const std::optional<std::size_t> invalid = firstInvalidUtf8(piece))
        return InvalidByte{coded_ + *invalid};
    if (auto refusal = Valider(tables_, code_, piece, sink_, kOutputChunkSize))
        return *refusal;
    if (report_ != nullptr)
        addLaterReport(*report_, RapportPertes(tables_, code_, piece));
    coded_ += piece.size();
    return std::nullopt;
}

} // namespace talvirance::cli
