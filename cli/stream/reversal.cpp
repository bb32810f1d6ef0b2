#include "cli/stream/reversal.h"

#include "cli/stream/fdsink.h"
#include "engine/coding/cuts.h"
#include "engine/coding/pipelines.h"

#include <algorithm>

namespace talvirance::cli {

void writeReversed(std::string_view message, const Sink& sink, const DoneWith& doneWith,
                   std::size_t pieceSize) {
    pieceSize = std::max<std::size_t>(pieceSize, 1);
    // One writer for all the pieces, so that its room grows once.
    ChunkWriter out(sink, kOutputChunkSize);
    std::size_t end = message.size();
    while (end > 0) {
        std::size_t from = end;
        std::size_t cut = 0;
        while (from > 0 && cut == 0) {
            // Only what the window gained is searched, with the bytes after it that a cut
            // reads, so that a long stretch without a cut is not searched again and again.
            const std::size_t searchedFrom = from;
            from -= std::min(from, pieceSize);
            cut = firstCodingCut(
                message.substr(from, std::min(end, searchedFrom + kCutReach) - from));
        }
        if (from > 0)
            from += cut;
        ValiderRenvers(message.substr(from, end - from), out);
        out.finish();
        doneWith(from, end);
        end = from;
    }
}

} // namespace talvirance::cli
