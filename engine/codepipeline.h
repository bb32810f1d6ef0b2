// The validation pipeline of a code, chosen by the options it is given.
#pragma once

#include "engine/rapport.h"

#include <string_view>

namespace talvirance {

// ValiderMorse, ValiderDecalage, ValiderInvers, ValiderRenvers or ValiderBinaire, as the
// alternative of `options` says.
PipelineResult runPipeline(const CodeTables& tables, const CodeOptions& options,
                           std::string_view message);

} // namespace talvirance
