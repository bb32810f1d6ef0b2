// What the leader's page says of the code beside the solution: the code and its options in
// words, and the key of a shift as scouts give it.
#pragma once

#include "engine/coding/pipelines.h"

#include <QString>
#include <optional>

namespace talvirance::sheet {

// "Morse, ti et ta intervertis", "Décalages et Nombres : décalage de 3, lettres en nombres".
QString codeDescription(const CodeOptions& options);

// The key of a shift code, "A->D" (or "A->4" with the numbers): the letter A and what the
// code writes for it. Nothing for the other codes.
std::optional<QString> shiftKey(const CodeTables& tables, const CodeOptions& options);

} // namespace talvirance::sheet
