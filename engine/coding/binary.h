#pragma once

#include "engine/coding/codetables.h"

#include <string>
#include <string_view>

namespace talvirance {

// The binary form of `Texte`: as ConvertMorse, with TableBinaire (digits have no entry).
std::string ConvBinaire(const CodeTables& tables, std::string_view Texte);

// `Texte` with every "0" replaced by `ChaineZero` and every "1" by `ChaineUn`, in one pass.
std::string AppBinaire(std::string_view Texte, std::string_view ChaineZero,
                       std::string_view ChaineUn);

} // namespace talvirance
