/*
 * Writes a text through the binary table, and separately restyles the zeros and ones in one pass,
 * so that digits inside a replacement stay as they are.
 */
#include "engine/coding/binary.h"

#include "engine/coding/appearance.h"
#include "engine/coding/writers.h"

namespace talvirance {

std::string ConvBinaire(const CodeTables& tables, std::string_view Texte) {
    return writeToString(
        [&](ChunkWriter& out) { writeTableCode(tables.TableBinaire, Texte, out); });
}

std::string AppBinaire(std::string_view Texte, std::string_view ChaineZero,
                       std::string_view ChaineUn) {
    return replaceTwo(Texte, '0', ChaineZero, '1', ChaineUn);
}

} // namespace talvirance
