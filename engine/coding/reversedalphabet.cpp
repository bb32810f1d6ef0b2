/*
 * Codes a message by building an ASCII map for the chosen options and handing it to the shared
 * fold-and-map writer; the whole-string form only collects what the streaming form writes.
 */
#include "engine/coding/reversedalphabet.h"

#include "engine/coding/foldmap.h"
#include "engine/coding/writers.h"

namespace talvirance {

namespace {

// Each ASCII code after the reversed alphabet.
AsciiMap mirrorMap(bool inverserChiffres) {
    AsciiMap map{};
    for (int c = 0; c < static_cast<int>(map.size()); ++c) {
        // Codes that no branch below takes map to themselves, digits included unless
        // inverserChiffres is set.
        int mirrored = c;
        // Both ends of the range less the code give the mirror: 'C' is 65 + 90 - 67 = 88, 'X'.
        if (c >= 'A' && c <= 'Z')
            mirrored = 'A' + 'Z' - c;
        else if (c >= 'a' && c <= 'z')
            mirrored = 'a' + 'z' - c;
        else if (inverserChiffres && c >= '0' && c <= '9')
            mirrored = '0' + '9' - c;
        map[c] = static_cast<char>(mirrored);
    }
    return map;
}

} // namespace

void writeInvers(const CodeTables& tables, std::string_view Texte, bool inverserChiffres,
                 ChunkWriter& out) {
    writeFoldedMapped(tables, Texte, mirrorMap(inverserChiffres), out);
}

std::string ConvertInvers(const CodeTables& tables, std::string_view Texte, bool inverserChiffres) {
    return writeToString(
        [&](ChunkWriter& out) { writeInvers(tables, Texte, inverserChiffres, out); });
}

} // namespace talvirance
