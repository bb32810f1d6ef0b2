#pragma once

#include "cli/arguments.h"
#include "engine/pipelines.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace talvirance::cli {

// Pieces handed to the sink: large, so that the output takes few write(2) calls, yet bounded.
inline constexpr std::size_t kOutputChunkSize = 1 << 20;

// Runs the streaming pipeline of `command` on `message`. Returns the pipeline's refusal, if
// any; then nothing was written.
std::optional<Refusal> codeMessage(const CodeTables& tables, const CodingCommand& command,
                                   std::string_view message, const Sink& sink);

} // namespace talvirance::cli
