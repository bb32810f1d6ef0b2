#pragma once

#include "engine/coding/codetables.h"

#include <string>
#include <string_view>

namespace talvirance {

// The reversed alphabet: `Texte` trimmed and folded (ConvertAccents), then A<->Z, B<->Y ... in
// each case, and 0<->9, 1<->8 ... when `inverserChiffres`. Everything else passes unchanged.
std::string ConvertInvers(const CodeTables& tables, std::string_view Texte, bool inverserChiffres);

} // namespace talvirance
