// How many codes the window offers, one panel, one "Valider >>" button, one tab and one menu
// item each: as many as the options a code may have.
#pragma once

#include "engine/coding/pipelines.h"

#include <variant>

namespace talvirance {

constexpr int codeCount = static_cast<int>(std::variant_size_v<CodeOptions>);

} // namespace talvirance
