/*
 * Joins the sources of a message into one buffer, then checks the joined text as UTF-8. Each
 * source's start is noted before it is read, so that a bad byte found in the whole can be traced
 * back to its file. The first failure of any kind ends the work and is returned in place of the
 * message.
 */
#include "cli/message.h"

#include "cli/errortext.h"
#include "cli/exitcodes.h"
#include "cli/system.h"
#include "cli/utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <iterator>
#include <optional>

namespace talvirance::cli {
namespace {

// One source of the message and where its text starts in the joined whole.
struct Source {
    // A view into the caller's list of files or the standard input constant, so the list must
    // outlive it.
    std::string_view name;
    std::size_t start = 0;
};

std::string describe(std::string_view name) {
    if (name == kStandardInputName)
        return "l'entrée standard";
    return "« " + std::string(name) + " »";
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
    // The whole read replaces the buffer instead of adding to it, which is right only for a lone
    // source. Several sources go through readInto(), which appends.
    if (whole) {
        ReadResult read = readAll(fd);
        error = read.error;
        buffer = std::move(read.input);
    } else {
        error = readInto(fd, buffer);
    }
    // Closed before the error is looked at, so a failed read does not leak the descriptor; the
    // error is already held in a local that closing cannot change. Standard input stays open.
    if (!standardInput)
        os::closeFile(fd);
    if (error != 0)
        return readFailure(name, error);
    return std::nullopt;
}

} // namespace

std::variant<Message, MessageError> readMessage(const std::vector<std::string>& files) {
    std::vector<Source> sources;
    for (const std::string& file : files)
        sources.push_back({file});
    if (sources.empty())
        sources.push_back({kStandardInputName});

    Message message;
    for (Source& source : sources) {
        source.start = message.input.text().size();
        if (auto failed = readSource(source.name, message.input, sources.size() == 1))
            return *failed;
    }

    // Since the check runs on the joined text, a character split between the end of one file and
    // the start of the next is accepted.
    const std::optional<std::size_t> offset = firstInvalidUtf8(message.input.text());
    if (!offset)
        return message;
    // Takes the last source that starts at or before the bad byte. With starts 0, 10, 10 and 25,
    // offset 12 stops at 25 and steps back to the second 10, passing over the empty source; the
    // position reported is 2. The first start is 0, so there is always a source to step back to.
    const auto source =
        std::prev(std::upper_bound(sources.begin(), sources.end(), *offset,
                                   [](std::size_t at, const Source& s) { return at < s.start; }));
    // Standard input alone keeps the tool's first wording.
    const bool onlyStandardInput = sources.size() == 1 && source->name == kStandardInputName;
    return MessageError{(onlyStandardInput ? std::string("l'entrée") : describe(source->name)) +
                            " n'est pas du texte UTF-8 valide : octet invalide à la position " +
                            std::to_string(*offset - source->start) +
                            " (la première position est 0)",
                        kMisused};
}

} // namespace talvirance::cli
