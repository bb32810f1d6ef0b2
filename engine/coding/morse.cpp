/*
 * Codes a message through the Morse table, and redraws dots and dashes with two other strings; a
 * single pass keeps swapped signs from being swapped back.
 */
#include "engine/coding/morse.h"

#include "engine/coding/appearance.h"
#include "engine/coding/writers.h"

namespace talvirance {

std::string ConvertMorse(const CodeTables& tables, std::string_view Texte) {
    return writeToString([&](ChunkWriter& out) { writeTableCode(tables.TableMorse, Texte, out); });
}

std::string App(std::string_view Texte, std::string_view ChaineTi, std::string_view ChaineTa) {
    return replaceTwo(Texte, '.', ChaineTi, '-', ChaineTa);
}

} // namespace talvirance
