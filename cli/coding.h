#pragma once

#include "engine/pipelines.h"
#include "engine/rapport.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace talvirance::cli {

// Pieces handed to the sink: large, so that the output takes few write(2) calls, yet bounded.
inline constexpr std::size_t kOutputChunkSize = 1 << 20;

// Runs the streaming pipeline of `code` on `message`. Returns the pipeline's refusal, if any;
// then nothing was written.
std::optional<Refusal> codeMessage(const CodeTables& tables, const CodeOptions& code,
                                   std::string_view message, const Sink& sink);

} // namespace talvirance::cli
