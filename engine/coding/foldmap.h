#pragma once

#include "engine/coding/codetables.h"
#include "engine/text/output.h"

#include <array>
#include <string_view>

namespace talvirance {

// Each ASCII code after a code that moves letters about (shift, reversed alphabet).
using AsciiMap = std::array<char, 128>;

// `Texte` trimmed and folded (ConvertAccents), then each ASCII character replaced through
// `map`; every other character unchanged.
void writeFoldedMapped(const CodeTables& tables, std::string_view Texte, const AsciiMap& map,
                       ChunkWriter& out);

} // namespace talvirance
