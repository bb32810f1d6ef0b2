#include "cli/messagecoder.h"

#include "cli/fdsink.h"
#include "engine/decoupe.h"

namespace talvirance::cli {

MessageCoder::MessageCoder(const CodeTables& tables, const CodeOptions& code, const Sink& sink,
                           std::size_t pieceSize)
    : PieceStream(pieceSize)
    , tables_(tables)
    , code_(code)
    , sink_(sink) {}

std::size_t MessageCoder::lastCut(std::string_view bytes) const {
    return lastCodingCut(bytes);
}

std::optional<CodingStop> MessageCoder::take(std::string_view piece, bool) {
    if (auto refusal = Valider(tables_, code_, piece, sink_, kOutputChunkSize))
        return *refusal;
    if (report_ != nullptr)
        addLaterReport(*report_, RapportPertes(tables_, code_, piece));
    return std::nullopt;
}

} // namespace talvirance::cli
