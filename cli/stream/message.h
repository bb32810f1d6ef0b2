#pragma once

// The message a command works on: its files read one after the other as one text, as cat
// joins them, or standard input.

#include "cli/stream/input.h"
#include "cli/stream/piecestream.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace talvirance::cli {

// The name that stands for standard input among the files.
inline constexpr std::string_view kStandardInputName = "-";

// One source of a message and where its text starts in the joined whole.
struct Source {
    std::string_view name;
    std::size_t start = 0;
};

struct Message {
    InputBuffer input;
    std::vector<Source> sources;
};

// Why the message cannot be had: the French message and the exit code.
struct MessageError {
    std::string message;
    int exitCode;
};

// How readMessage() checks that the message is UTF-8.
enum class MessageCheck {
    // Checked, and the pages of a mapped file let go block by block once checked.
    LetPagesGo,
    // Checked, the pages kept: the caller reads the whole message again at once, and would
    // only have them read in again.
    KeepPages,
    // Left to the caller, which checks it as it reads it and names a bad byte with
    // notUtf8Error().
    ByCaller,
};

// Reads `files` in order (none at all: standard input) and checks that the whole is UTF-8,
// before anything is written. A lone file is mapped; anything else is read into a block, which
// goes on in a temporary file past kHeldInMemory bytes. A file that cannot be opened or read
// gives exit code 3, a text that is not UTF-8 exit code 2, each message naming the file and,
// for the text, the position in it.
std::variant<Message, MessageError> readMessage(const std::vector<std::string>& files,
                                                MessageCheck check = MessageCheck::LetPagesGo);

// Whether readMessage() would map the message of `files` rather than read it: a lone regular
// file, named or on standard input, so that it is at hand whole without being held.
bool mapsWhole(const std::vector<std::string>& files);

// The error of the byte at `offset` of `message`, which is not UTF-8.
MessageError notUtf8Error(const Message& message, std::size_t offset);

// Hands `message`, read by readMessage(), to `stream` in place, each part let go once handed
// on; says why the stream stopped as streamMessage() does.
std::optional<MessageError> handOn(const Message& message, PieceStream& stream);

// Reads `files` as readMessage() does, block by block, each handed to `stream` as it comes, so
// that the message is never held whole. Says, with the messages and exit codes of readMessage(),
// why it stopped: a source that cannot be opened or read, a byte that is not UTF-8, or the code's
// refusal (exit code 1); what the pieces before the one that stopped it gave is written.
std::optional<MessageError> streamMessage(const std::vector<std::string>& files,
                                          PieceStream& stream);

} // namespace talvirance::cli
