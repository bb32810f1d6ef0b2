#pragma once

// The message a command works on: its files read one after the other as one text, as cat
// joins them, or standard input.

#include "cli/input.h"
#include "cli/piecestream.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace talvirance::cli {

// The name that stands for standard input among the files.
inline constexpr std::string_view kStandardInputName = "-";

struct Message {
    InputBuffer input;
};

// Why the message cannot be had: the French message and the exit code.
struct MessageError {
    std::string message;
    int exitCode;
};

// Reads `files` in order (none at all: standard input) and checks that the whole is UTF-8,
// before anything is written. A lone source is read as readAll() reads it; several are read
// into one block. A file that cannot be opened or read gives exit code 3, a text that is not
// UTF-8 exit code 2, each message naming the file and, for the text, the position in it.
// The pages of a mapped file are let go once checked, unless `readAgainWhole`: the caller then
// reads the whole message again, and would only have them read in again.
std::variant<Message, MessageError> readMessage(const std::vector<std::string>& files,
                                                bool readAgainWhole = false);

// Reads `files` as readMessage() does, block by block, each handed to `stream` as it comes, so
// that the message is never held whole. Says, with the messages and exit codes of readMessage(),
// why it stopped: a source that cannot be opened or read, a byte that is not UTF-8, or the code's
// refusal (exit code 1); what the pieces before the one that stopped it gave is written.
std::optional<MessageError> streamMessage(const std::vector<std::string>& files,
                                          PieceStream& stream);

} // namespace talvirance::cli
