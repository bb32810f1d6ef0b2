#pragma once

// The message of a command's files handed to its work, or the reason there is none said: for
// the commands that work on the whole message, in the tool and in talvirance-fiche alike.

#include "cli/console.h"
#include "cli/stream/message.h"
#include "engine/coding/codetables.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace talvirance::cli {

// Runs `process` on the message of `files`, with the tables; or says why there is none.
// `check` as for readMessage().
template <class Process>
int withInput(Console& console, const std::vector<std::string>& files, Process process,
              MessageCheck check = MessageCheck::LetPagesGo) {
    const std::variant<Message, MessageError> read = readMessage(files, check);
    if (const auto* failed = std::get_if<MessageError>(&read)) {
        console.error(failed->message);
        return failed->exitCode;
    }
    return process(CodeTables::built(), std::get<Message>(read));
}

// The same for a `process` that takes the whole message at once.
template <class Process>
int withMessage(Console& console, const std::vector<std::string>& files, Process process) {
    return withInput(
        console, files,
        [&](const CodeTables& tables, const Message& message) {
            return process(tables, message.input.text());
        },
        MessageCheck::KeepPages);
}

} // namespace talvirance::cli
