#pragma once

#include "engine/coding/codetables.h"

#include <string>
#include <string_view>

namespace talvirance {

// `Texte` without the spaces (code 32 only) at both ends, each accented letter that
// TableLettres lists replaced by its plain letter of the same case. Every other character,
// including those the code page lacks, passes unchanged.
std::string ConvertAccents(const CodeTables& tables, std::string_view Texte);

} // namespace talvirance
