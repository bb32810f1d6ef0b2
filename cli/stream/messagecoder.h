#pragma once

// Coding a message that comes in blocks: each piece is coded as soon as it can be cut where
// coding the pieces one after the other gives the code of the whole (lastCodingCut).

#include "cli/stream/piecestream.h"
#include "cli/stream/sideworker.h"
#include "engine/coding/pipelines.h"
#include "engine/report/lossreport.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace talvirance::cli {

class MessageCoder final : public PieceStream {
public:
    // Codes with `code`, which must not be RenversOptions, into `sink`.
    MessageCoder(const CodeTables& tables, const CodeOptions& code, const Sink& sink,
                 std::size_t pieceSize = kStreamPieceSize);

    // Also gathers into `report` what the code drops or changes in each piece coded, so that
    // at the end it holds the report of the whole message.
    void reportInto(LossReport& report) { report_ = &report; }

private:
    std::size_t lastCut(std::string_view bytes) const override;
    std::optional<CodingStop> take(std::string_view piece, bool last, bool) override;
    std::optional<Refusal> code(std::string_view piece);

    // Codes `round`, part of a piece already found not refused, in parts coded at once, one
    // per core; partStarts() gives the starts of the parts after the first, none when the round
    // is coded whole.
    void codeRound(std::string_view round);
    std::vector<std::size_t> partStarts(std::string_view round) const;
    // The parts of `piece` whose reports are counted at once: as partStarts() cuts it.
    std::vector<std::string_view> reportParts(std::string_view piece) const;

    const CodeTables& tables_;
    const CodeOptions& code_;
    // One for every piece: its room, grown to a chunk by the first, is ready for the others.
    ChunkWriter out_;
    // The code of each part of a large piece after the first, kept whole until the parts
    // before it are written.
    std::vector<ChunkWriter> laterParts_;
    LossReport* report_ = nullptr;
    // Code the later parts of large pieces beside the coding of the first part, and count the
    // reports of their parts.
    std::unique_ptr<SideWorker[]> partCoders_;
    std::unique_ptr<SideWorker[]> reporters_;
};

} // namespace talvirance::cli
