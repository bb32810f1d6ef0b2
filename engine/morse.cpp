/*
 * Turns a message into its TableMorse entries, gathered in one string, and replaces the dots and
 * dashes of a code with other signs.
 */
#include "engine/morse.h"

#include "engine/appearance.h"
#include "engine/writers.h"

namespace talvirance {

std::string ConvertMorse(const CodeTables& tables, std::string_view Texte) {
    return writeToString([&](ChunkWriter& out) { writeTableCode(tables.TableMorse, Texte, out); });
}

std::string App(std::string_view Texte, std::string_view ChaineTi, std::string_view ChaineTa) {
    return replaceTwo(Texte, '.', ChaineTi, '-', ChaineTa);
}

} // namespace talvirance
