#include "cli/stream/message.h"

#include "cli/errortext.h"
#include "cli/exitcodes.h"
#include "cli/stream/blocksizes.h"
#include "cli/stream/sideworker.h"
#include "cli/system.h"
#include "cli/terminaltext.h"
#include "engine/text/utf8check.h"
#include "engine/text/utf8sequence.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <optional>
#include <span>
#include <string>

namespace talvirance::cli {
namespace {

std::string describe(std::string_view name) {
    if (name == kStandardInputName)
        return "l'entrée standard";
    return quoted(name);
}

// Names `name` in the error of a mapped file shortened while it is read.
void nameIfShortened(std::string_view name) {
    os::nameMappedFile(name == kStandardInputName ? std::string("le fichier de l'entrée standard")
                                                  : "le fichier " + describe(name));
}

MessageError readFailure(std::string_view name, int error) {
    return {"lecture de " + describe(name) + " impossible : " + errorText(error),
            kInputOutputError};
}

// Reads `name` after what `buffer` holds, or into it whole when `whole` is set.
std::optional<MessageError> readSource(std::string_view name, InputBuffer& buffer, bool whole) {
    const bool standardInput = name == kStandardInputName;
    const int fd = standardInput ? os::kStandardInput : os::openForReading(std::string(name));
    if (fd < 0)
        return readFailure(name, errno);
    int error = 0;
    if (whole) {
        nameIfShortened(name);
        ReadResult read = readAll(fd);
        error = read.error;
        buffer = std::move(read.input);
    } else {
        error = readInto(fd, buffer);
    }
    if (!standardInput)
        os::closeFile(fd);
    if (error != 0)
        return readFailure(name, error);
    return std::nullopt;
}

std::vector<Source> sourcesOf(const std::vector<std::string>& files) {
    std::vector<Source> sources;
    for (const std::string& file : files)
        sources.push_back({file});
    if (sources.empty())
        sources.push_back({kStandardInputName});
    return sources;
}

// The error of the byte at `offset` of the joined message, which is not UTF-8.
MessageError notUtf8(const std::vector<Source>& sources, std::size_t offset) {
    const auto source =
        std::prev(std::upper_bound(sources.begin(), sources.end(), offset,
                                   [](std::size_t at, const Source& s) { return at < s.start; }));
    // Standard input alone keeps the tool's first wording.
    const bool onlyStandardInput = sources.size() == 1 && source->name == kStandardInputName;
    return MessageError{(onlyStandardInput ? std::string("l'entrée") : describe(source->name)) +
                            " n'est pas du texte UTF-8 valide : octet invalide à la position " +
                            std::to_string(offset - source->start) +
                            " (la première position est 0)",
                        kMisused};
}

bool isContinuation(char c) {
    return isContinuationByte(static_cast<unsigned char>(c));
}

// The first byte of `input` from `from` to `to`, each the start of a character or the end,
// that does not begin a well-formed UTF-8 sequence, checked in blocks whose pages are let go
// once checked when `letGo`, so that a large mapped file is not held whole.
std::optional<std::size_t> firstInvalidBetween(const InputBuffer& input, std::size_t from,
                                               std::size_t to, bool letGo) {
    constexpr std::size_t kMostContinuations = kLongestSequence - 1;
    const std::string_view text = input.text();
    std::size_t checkedFrom = from; // the start of the block before, which the release overlaps
    for (std::size_t start = from; start < to;) {
        const std::size_t full = std::min(to, start + kCheckedBlockSize);
        // A block ends before the first byte of a character: past the most continuation bytes
        // a sequence has, the byte at `full` belongs to none and may close the block.
        std::size_t end = full;
        while (end < to && end > full - kMostContinuations && end > start + 1 &&
               isContinuation(text[end]))
            --end;
        if (end < to && isContinuation(text[end]))
            end = full + 1;
        if (const auto offset = firstInvalidUtf8(text.substr(start, end - start)))
            return start + *offset;
        if (letGo)
            input.releaseMapped(checkedFrom, end);
        checkedFrom = start;
        start = end;
    }
    return std::nullopt;
}

// The first byte of `input` that does not begin a well-formed UTF-8 sequence, its pages let go
// once checked when `letGo`. A large message is checked in two halves at once, cut before a
// character: a sequence that the cut would split is not well formed anyway.
std::optional<std::size_t> firstInvalidByte(const InputBuffer& input, bool letGo) {
    const std::string_view text = input.text();
    std::size_t half = text.size() / 2;
    for (std::size_t back = 0; back < kLongestSequence && half > 0 && isContinuation(text[half]);
         ++back)
        --half;
    if (!sideWorkPays(half) || isContinuation(text[half]))
        return firstInvalidBetween(input, 0, text.size(), letGo);
    std::optional<std::size_t> second;
    SideWorker worker;
    SideWorker::Job checking(
        worker, [&] { second = firstInvalidBetween(input, half, text.size(), letGo); });
    const std::optional<std::size_t> first = firstInvalidBetween(input, 0, half, letGo);
    checking.wait();
    return first ? first : second;
}

MessageError stopError(const std::vector<Source>& sources, const CodingStop& stop) {
    if (const auto* invalid = std::get_if<InvalidByte>(&stop))
        return notUtf8(sources, invalid->offset);
    return {std::get<Refusal>(stop).message, kRefused};
}

// Hands the bytes of `fd` to `stream` block by block, read straight into it; `total` counts
// them.
std::optional<MessageError> streamSource(int fd, std::string_view name,
                                         const std::vector<Source>& sources, PieceStream& stream,
                                         std::size_t& total) {
    for (;;) {
        const std::span<char> room = stream.room(kReadBlockSize);
        const long long got = os::readSome(fd, room.data(), room.size());
        if (got == 0)
            return std::nullopt;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return readFailure(name, errno);
        }
        total += static_cast<std::size_t>(got);
        if (auto stop = stream.added(static_cast<std::size_t>(got)))
            return stopError(sources, *stop);
    }
}

// Hands on the mapped `input`, the whole message, each part let go once handed on; each
// release overlaps the part before, which ends where this one starts.
std::optional<MessageError> takeMapped(const InputBuffer& input, const std::vector<Source>& sources,
                                       PieceStream& stream) {
    std::size_t partBefore = 0;
    const auto stop =
        stream.takeWhole(input.text(), [&input, &partBefore](std::size_t from, std::size_t to) {
            input.releaseMapped(partBefore, to);
            partBefore = from;
        });
    if (stop)
        return stopError(sources, *stop);
    return std::nullopt;
}

} // namespace

std::variant<Message, MessageError> readMessage(const std::vector<std::string>& files,
                                                MessageCheck check) {
    Message message{{}, sourcesOf(files)};
    for (Source& source : message.sources) {
        source.start = message.input.size();
        if (auto failed = readSource(source.name, message.input, message.sources.size() == 1))
            return *failed;
    }
    if (const int error = finishReading(message.input); error != 0)
        return readFailure(message.sources.back().name, error);
    if (check == MessageCheck::ByCaller)
        return message;
    if (const std::optional<std::size_t> offset =
            firstInvalidByte(message.input, check == MessageCheck::LetPagesGo))
        return notUtf8(message.sources, *offset);
    return message;
}

bool mapsWhole(const std::vector<std::string>& files) {
    const std::vector<Source> sources = sourcesOf(files);
    if (sources.size() != 1)
        return false;
    // A named file is only looked at: opening a named pipe would wait for its writer, and
    // closing it could lose what it wrote.
    if (sources.front().name != kStandardInputName) {
        const std::string& name = files.front();
        const std::filesystem::path path(std::u8string(name.begin(), name.end()));
        std::error_code error;
        return std::filesystem::is_regular_file(path, error) &&
               std::filesystem::file_size(path, error) > 0 && !error;
    }
    const std::optional<os::FileMapping> mapped = os::mapFile(os::kStandardInput);
    if (mapped)
        os::unmapFile(mapped->data, mapped->length);
    return mapped.has_value();
}

MessageError notUtf8Error(const Message& message, std::size_t offset) {
    return notUtf8(message.sources, offset);
}

std::optional<MessageError> handOn(const Message& message, PieceStream& stream) {
    return takeMapped(message.input, message.sources, stream);
}

std::optional<MessageError> streamMessage(const std::vector<std::string>& files,
                                          PieceStream& stream) {
    std::vector<Source> sources = sourcesOf(files);
    // The sources not reached yet start past every offset, so that they stay in order.
    for (Source& source : sources)
        source.start = std::string::npos;
    std::size_t total = 0;
    for (Source& source : sources) {
        source.start = total;
        const bool standardInput = source.name == kStandardInputName;
        const int fd =
            standardInput ? os::kStandardInput : os::openForReading(std::string(source.name));
        if (fd < 0)
            return readFailure(source.name, errno);
        // A lone file is mapped, then handed on in place rather than copied.
        if (sources.size() == 1)
            nameIfShortened(source.name);
        if (std::optional<InputBuffer> mapped = sources.size() == 1 ? mapInput(fd) : std::nullopt) {
            if (!standardInput)
                os::closeFile(fd);
            return takeMapped(*mapped, sources, stream);
        }
        const auto failed = streamSource(fd, source.name, sources, stream, total);
        if (!standardInput)
            os::closeFile(fd);
        if (failed)
            return failed;
    }
    if (auto stop = stream.finish())
        return stopError(sources, *stop);
    return std::nullopt;
}

} // namespace talvirance::cli
