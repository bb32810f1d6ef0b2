#pragma once

#include "engine/coding/codetables.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace talvirance {

// The remainder of Oper1 / Oper2 truncated toward zero, plus Oper2 when negative: with Oper2 =
// 26 it lies in 0..25. Oper2 = 0 gives 0.
std::int16_t Reste(std::int16_t Oper1, std::int16_t Oper2);

// `Texte` with the letters a-z and A-Z moved `Decal` places on, cyclically, case kept; every
// other character unchanged.
std::string ConvDecal(std::string_view Texte, std::int16_t Decal);

// The numbers code of `Texte`: upper-cased, trimmed and folded, each letter written as its rank
// and a backslash, each digit as a letter (0 as J) and a backslash, every other character as its
// TableNombres entry (or dropped), runs of four or more backslashes cut to three.
std::string ConvNombres(const CodeTables& tables, std::string_view Texte);

} // namespace talvirance
