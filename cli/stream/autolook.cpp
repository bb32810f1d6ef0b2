#include "cli/stream/autolook.h"

#include "cli/errortext.h"
#include "cli/exitcodes.h"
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
#include <vector>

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

// Counts `input` from `from` to `to`, each a group's start or the end, into `counts`, a round of
// `cores` pieces at a time, the pages of each round let go once counted when `letGo`; the first
// byte that is not UTF-8 if there is one.
template <class Options>
std::optional<InvalidByte> countBetween(const AutoLook<Options>& choice, const InputBuffer& input,
                                        std::size_t from, std::size_t to, std::size_t cores,
                                        LookCounts& counts, bool letGo) {
    const std::string_view code = input.text().substr(0, to);
    const auto workers = std::make_unique<SideWorker[]>(cores - 1);
    const auto pieces = std::make_unique<CountedPiece<Options>[]>(cores);
    // Each release overlaps the round before, which ends where this one starts.
    std::size_t roundBefore = from;
    for (std::size_t pos = from; pos < code.size();) {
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
            if (!pieces[i].bytes.empty())
                counts.add(*pieces[i].counts);
        }
        if (letGo)
            input.releaseMapped(roundBefore, pos);
        roundBefore = roundStart;
    }
    return std::nullopt;
}

// The cores that count a code, besides the reading's.
std::size_t countingCores() {
    return std::max<std::size_t>(2, coresUpTo(kMostCountingCores)) - 1;
}

// The reading with the look of the start while the count goes on: its text is held until
// the count has chosen, then written if the count chose the same look, else dropped, the
// rest of the code left unread.
template <class Options> class Guess {
public:
    // The counts of the code start from `counted`, those of its first `from` bytes.
    Guess(AutoLook<Options>& choice, const Sink& out, const LookCounts& counted, std::size_t from)
        : choice_(choice)
        , out_(out)
        , counts_(counted)
        , from_(from) {}

    // Starts the count of the rest of `input` beside the reading, or counts it now when it is
    // small or there is one core.
    void count(const InputBuffer& input) {
        const auto countInput = [this, &input] {
            invalid_ = countBetween(choice_, input, from_, input.text().size(), countingCores(),
                                    counts_, true);
        };
        if (!sideWorkPays(input.text().size() - from_)) {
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
        if (!invalid_)
            choice_.add(counts_);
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
    LookCounts counts_;
    const std::size_t from_;
    State state_ = State::Counting;
    std::string held_;
    std::optional<InvalidByte> invalid_;
    SideWorker counter_;
    std::optional<SideWorker::Job> counting_; // after what it uses
};

// Spoken Morse is counted right only whole, as a letter's syllables may fall in two parts: it
// is read whole, in memory, as people write it by hand.
bool readInMemory(const WrittenForm& form) {
    return form.spoken;
}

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

// Reads `message` whole, as it comes, with the look of `command`.
template <class Command>
std::variant<Decoding, MessageError> decodeWith(const CodeTables& tables, const Command& command,
                                                const Message& message, const Sink& sink) {
    MessageDecoder reading(tables, command, sink);
    if (std::optional<MessageError> stopped = handOn(message, reading))
        return *stopped;
    return Decoding{reading.result(), lookName(command)};
}

template <class Command>
std::variant<Decoding, MessageError> decodeGuessed(const CodeTables& tables, Command command,
                                                   const Message& message, const Sink& sink) {
    using Options = decltype(command.look);
    const std::string_view code = message.input.text();
    AutoLook<Options> choice(tables, code);
    if (readInMemory(choice.form())) {
        if (const std::optional<std::size_t> invalid = firstInvalidUtf8(code))
            return notUtf8Error(message, *invalid);
        auto [decoded, look] = readWhole(tables, code, command.look);
        sink(decoded.text);
        decoded.text = std::string();
        command.look = look;
        return Decoding{std::move(decoded), lookName(command)};
    }
    command.automatic = false;
    // The start of a long code may settle the look: the code is then read with it straight.
    const std::string_view stretch = AutoLook<Options>::sureStretch(code);
    LookCounts counts = choice.emptyCounts();
    if (stretch.size() < code.size()) {
        if (const std::optional<InvalidByte> invalid = countBetween(
                choice, message.input, 0, stretch.size(), countingCores(), counts, false))
            return notUtf8Error(message, invalid->offset);
        if (choice.settle(counts)) {
            command.look = choice.chosen();
            return decodeWith(tables, command, message, sink);
        }
    }
    command.look = choice.likely();
    Guess<Options> guess(choice, sink, counts, stretch.size() < code.size() ? stretch.size() : 0);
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
    return decodeWith(tables, command, message, sink);
}

// The code of a message that is not at hand whole (a pipe, several files), as it comes: its
// first kSureLookBytes and more are held, then counted. When they settle the look, they are
// read with it and the rest as it comes, not held; else the whole code is set aside
// (InputBuffer: in memory, then in a temporary file) and read as decodeGuessed() reads it.
template <class Command> class AutoLookStream final : public PieceStream {
public:
    AutoLookStream(const CodeTables& tables, Command command, const Sink& sink)
        : PieceStream(kStreamPieceSize)
        , tables_(tables)
        , command_(std::move(command))
        , sink_(sink) {
        command_.automatic = false;
    }

    // Once the stream is finished: what was read, or why the code could not be.
    std::variant<Decoding, MessageError> result(const std::vector<std::string>& files) {
        if (reading_)
            return Decoding{reading_->result(), lookName(command_)};
        if (const int error = error_ != 0 ? error_ : finishReading(whole_); error != 0)
            return MessageError{"lecture de l'entrée impossible : " + errorText(error),
                                kInputOutputError};
        // Every byte was checked on the way: the sources are only named by an error.
        Message message{std::move(whole_), {}};
        for (const std::string& file : files)
            message.sources.push_back({file, 0});
        if (message.sources.empty())
            message.sources.push_back({kStandardInputName, 0});
        command_.automatic = true;
        return decodeGuessed(tables_, command_, message, sink_);
    }

private:
    std::size_t lastCut(std::string_view bytes) const override { return lastGroupStart(bytes); }
    bool holdsSought(std::string_view piece) const override { return holdsLayoutSeparator(piece); }

    std::optional<CodingStop> take(std::string_view piece, bool last, bool holdsSought) override {
        if (reading_) {
            reading_->read(piece, last, holdsSought, coresPay());
        } else if (!held_) {
            appendWhole(piece);
        } else {
            held_->append(piece);
            // The layout of other tools' codes is only known at their end.
            layoutSeparators_ = layoutSeparators_ || holdsSought;
            if (held_->size() > kSureLookBytes || last)
                decide(last);
        }
        return std::nullopt;
    }

    void decide(bool last) {
        using Options = decltype(command_.look);
        if (!layoutSeparators_) {
            AutoLook<Options> choice(tables_, *held_);
            if (!readInMemory(choice.form()) &&
                choice.settle(choice.countsOf(AutoLook<Options>::sureStretch(*held_)))) {
                command_.look = choice.chosen();
                reading_.emplace(tables_, command_, sink_);
                reading_->read(*held_, last, false, coresPay());
                held_.reset();
                return;
            }
        }
        appendWhole(*held_);
        held_.reset();
    }

    void appendWhole(std::string_view bytes) {
        if (error_ == 0)
            error_ = appendTo(whole_, bytes);
    }

    const CodeTables& tables_;
    Command command_;
    const Sink& sink_;
    std::optional<std::string> held_ = std::string(); // until the look is settled or not
    bool layoutSeparators_ = false;
    std::optional<MessageDecoder> reading_; // once the look is settled
    InputBuffer whole_;                     // when it is not
    int error_ = 0;
};

template <class Command>
std::variant<Decoding, MessageError>
decodeStreamed(const CodeTables& tables, const Command& command,
               const std::vector<std::string>& files, const Sink& sink) {
    AutoLookStream<Command> stream(tables, command, sink);
    if (std::optional<MessageError> stopped = streamMessage(files, stream))
        return *stopped;
    return stream.result(files);
}

} // namespace

std::variant<Decoding, MessageError> decodeWithChosenLook(const CodeTables& tables,
                                                          const DecodingCommand& command,
                                                          const std::vector<std::string>& files,
                                                          const Sink& sink) {
    if (!mapsWhole(files))
        return std::visit([&](const auto& c) { return decodeStreamed(tables, c, files, sink); },
                          command);
    std::variant<Message, MessageError> read = readMessage(files, MessageCheck::ByCaller);
    if (auto* failed = std::get_if<MessageError>(&read))
        return std::move(*failed);
    const Message& message = std::get<Message>(read);
    return std::visit([&](const auto& c) { return decodeGuessed(tables, c, message, sink); },
                      command);
}

} // namespace talvirance::cli
