#include "cli/autolook.h"

#include "cli/sideworker.h"
#include "engine/decodage.h"
#include "engine/groupes.h"
#include "engine/utf8check.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

namespace talvirance::cli {
namespace {

// How large each piece counted at once is: a round of pieces, one per core, is all the code
// that is in memory at a time.
constexpr std::size_t kCountedPieceSize = 2 << 20;
constexpr std::size_t kMostCountingCores = 8;

// The end of the piece of `code` that starts at `pos`, a group's start: the first group's
// start past kCountedPieceSize bytes, or the end of the code. The byte before it is a
// separator, so no character is split.
std::size_t countedPieceEnd(std::string_view code, std::size_t pos) {
    if (code.size() - pos <= kCountedPieceSize)
        return code.size();
    const std::size_t groupEnd = pieceEnd(code, pos + kCountedPieceSize, false);
    return pieceEnd(code, groupEnd, true);
}

// A piece of the code, checked then counted.
template <class Options> struct CountedPiece {
    std::size_t start = 0;
    std::string_view bytes;
    std::optional<std::size_t> invalid;
    std::optional<LookCounts> counts;

    void count(const AutoLook<Options>& choice) {
        invalid = firstInvalidUtf8(bytes);
        if (!invalid)
            counts = choice.countsOf(bytes);
    }
};

template <class Options>
std::variant<Options, InvalidByte> chosenLook(const CodeTables& tables, const InputBuffer& input) {
    const std::string_view code = input.text();
    AutoLook<Options> choice(tables, code);
    const std::size_t cores =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostCountingCores);
    const auto workers = std::make_unique<SideWorker[]>(cores - 1);
    const auto pieces = std::make_unique<CountedPiece<Options>[]>(cores);
    // Each release overlaps the round before, which ends where this one starts.
    std::size_t roundBefore = 0;
    for (std::size_t pos = 0; pos < code.size();) {
        const std::size_t roundStart = pos;
        for (std::size_t i = 0; i < cores; ++i) {
            const std::size_t end = pos < code.size() ? countedPieceEnd(code, pos) : pos;
            pieces[i] = {pos, code.substr(pos, end - pos), {}, {}};
            pos = end;
        }
        {
            const auto jobs = std::make_unique<std::optional<SideWorker::Job>[]>(cores - 1);
            for (std::size_t i = 1; i < cores; ++i)
                if (pieces[i].bytes.size() >= kSideWorkSize)
                    jobs[i - 1].emplace(workers[i - 1], [&, i] { pieces[i].count(choice); });
            pieces[0].count(choice);
            for (std::size_t i = 1; i < cores; ++i) {
                if (jobs[i - 1])
                    jobs[i - 1]->wait();
                else
                    pieces[i].count(choice);
            }
        }
        for (std::size_t i = 0; i < cores; ++i) {
            if (pieces[i].invalid)
                return InvalidByte{pieces[i].start + *pieces[i].invalid};
            choice.add(*pieces[i].counts);
        }
        input.releaseMapped(roundBefore, pos);
        roundBefore = roundStart;
    }
    return choice.chosen();
}

} // namespace

std::variant<DecodingCommand, InvalidByte>
withChosenLook(const CodeTables& tables, const DecodingCommand& command, const InputBuffer& code) {
    return std::visit(
        [&](auto withLook) -> std::variant<DecodingCommand, InvalidByte> {
            auto chosen = chosenLook<decltype(withLook.look)>(tables, code);
            if (const auto* invalid = std::get_if<InvalidByte>(&chosen))
                return *invalid;
            withLook.look = std::get<0>(chosen);
            withLook.automatic = false;
            return withLook;
        },
        command);
}

} // namespace talvirance::cli
