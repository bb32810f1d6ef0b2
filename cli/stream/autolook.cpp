#include "cli/stream/autolook.h"

#include "cli/stream/blocksizes.h"
#include "cli/stream/messagedecoder.h"
#include "cli/stream/sideworker.h"
#include "engine/reading/decoding.h"
#include "engine/reading/groups.h"
#include "engine/text/utf8check.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace talvirance::cli {
namespace {

constexpr std::size_t kMostCountingCores = 12;
// The most text held while the count has not chosen yet; past it, the reading waits.
constexpr std::size_t kHeldText = 8 << 20;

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

// Counts the whole of `input` into `choice`, a round of `cores` pieces at a time; the first
// byte that is not UTF-8 if there is one.
template <class Options>
std::optional<InvalidByte> countAll(AutoLook<Options>& choice, const InputBuffer& input,
                                    std::size_t cores) {
    const std::string_view code = input.text();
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
                if (sideWorkPays(pieces[i].bytes.size()))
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
    return std::nullopt;
}

// The reading with the look of the start while the count goes on: its text is held until
// the count has chosen, then written if the count chose the same look, else dropped, the
// rest of the code left unread.
template <class Options> class Guess {
public:
    Guess(AutoLook<Options>& choice, const Sink& out)
        : choice_(choice)
        , out_(out) {}

    // Starts the count of `input` beside the reading, or counts it now when it is small.
    void count(const InputBuffer& input) {
        const std::size_t cores = std::max<std::size_t>(2, coresUpTo(kMostCountingCores));
        const auto countInput = [this, &input, cores] {
            invalid_ = countAll(choice_, input, cores - 1);
        };
        if (!sideWorkPays(input.text().size())) {
            countInput();
            decide();
        } else {
            counting_.emplace(counter_, countInput);
        }
    }

    Sink sink() {
        return [this](std::string_view piece) {
            if (state_ == State::Confirmed)
                out_(piece);
            else if (state_ == State::Counting)
                held_.append(piece);
        };
    }
    // Whether the reading goes on: past kHeldText of text, once the count has chosen.
    bool goOn() {
        if (state_ == State::Counting && held_.size() >= kHeldText)
            decide();
        return state_ != State::Dropped;
    }
    // Waits for the count, if it has not chosen yet, and writes or drops the text held.
    void decide() {
        if (state_ != State::Counting)
            return;
        if (counting_)
            counting_->wait();
        const bool confirmed = !invalid_ && choice_.likelyChosen();
        state_ = confirmed ? State::Confirmed : State::Dropped;
        if (confirmed)
            out_(held_);
        held_ = std::string();
    }

    bool confirmed() const { return state_ == State::Confirmed; }
    const std::optional<InvalidByte>& invalid() const { return invalid_; }

private:
    enum class State { Counting, Confirmed, Dropped };

    AutoLook<Options>& choice_;
    const Sink& out_;
    State state_ = State::Counting;
    std::string held_;
    std::optional<InvalidByte> invalid_;
    SideWorker counter_;
    std::optional<SideWorker::Job> counting_; // after what it uses
};

// The choice made on the whole code, for spoken Morse.
std::pair<DecodeResult, MorseOptions> readWhole(const CodeTables& tables, std::string_view code,
                                                const MorseOptions&) {
    MorseAutoResult found = DecodeMorseAuto(tables, code);
    return {std::move(found.decoded), found.look};
}

std::pair<DecodeResult, BinaireOptions> readWhole(const CodeTables& tables, std::string_view code,
                                                  const BinaireOptions&) {
    BinaireAutoResult found = DecodeBinaireAuto(tables, code);
    return {std::move(found.decoded), found.look};
}

template <class Command>
std::variant<Decoding, MessageError> decodeGuessed(const CodeTables& tables, Command command,
                                                   const Message& message, const Sink& sink) {
    using Options = decltype(command.look);
    AutoLook<Options> choice(tables, message.input.text());
    // Spoken Morse is counted right only whole, as a letter's syllables may fall in two
    // parts: it is read whole, in memory, as people write it by hand.
    if (choice.form().spoken) {
        if (const std::optional<std::size_t> invalid = firstInvalidUtf8(message.input.text()))
            return notUtf8Error(message, *invalid);
        auto [decoded, look] = readWhole(tables, message.input.text(), command.look);
        sink(decoded.text);
        decoded.text = std::string();
        command.look = look;
        return Decoding{std::move(decoded), lookName(command)};
    }
    command.automatic = false;
    command.look = choice.likely();
    Guess<Options> guess(choice, sink);
    guess.count(message.input);
    const Sink held = guess.sink();
    MessageDecoder reading(tables, command, held, kStreamPieceSize,
                           [&guess] { return guess.goOn(); });
    std::optional<MessageError> stopped = handOn(message, reading);
    guess.decide();
    if (guess.invalid())
        return notUtf8Error(message, guess.invalid()->offset);
    if (stopped)
        return *stopped;
    if (guess.confirmed())
        return Decoding{reading.result(), lookName(command)};
    command.look = choice.chosen();
    MessageDecoder again(tables, command, sink);
    if ((stopped = handOn(message, again)))
        return *stopped;
    return Decoding{again.result(), lookName(command)};
}

} // namespace

std::variant<Decoding, MessageError> decodeWithChosenLook(const CodeTables& tables,
                                                          const DecodingCommand& command,
                                                          const Message& message,
                                                          const Sink& sink) {
    return std::visit([&](const auto& c) { return decodeGuessed(tables, c, message, sink); },
                      command);
}

} // namespace talvirance::cli
