#pragma once

#include "engine/coding/pipelines.h"

#include <string>
#include <string_view>

namespace talvirance::sheet {

// `message` as the code read it, for the leader's solution page: every code composes a letter
// and its combining accent (composeAccents), Morse, binary and numbers put it in capitals,
// every code but the reversed text trims the spaces at both ends and folds the accented
// letters.
std::string plainAsCoded(const CodeTables& tables, const CodeOptions& options,
                         std::string_view message);

} // namespace talvirance::sheet
