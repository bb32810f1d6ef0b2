#pragma once

#include "engine/coding/codetables.h"

#include <string>
#include <string_view>

namespace talvirance {

// The Morse form of `Texte`: upper-cased, spaces trimmed at both ends, each character replaced
// by its TableMorse entry (characters without one vanish), runs of four or more backslashes
// cut to three.
std::string ConvertMorse(const CodeTables& tables, std::string_view Texte);

// `Texte` with every "." replaced by `ChaineTi` and every "-" by `ChaineTa`, in one pass.
std::string App(std::string_view Texte, std::string_view ChaineTi, std::string_view ChaineTa);

} // namespace talvirance
