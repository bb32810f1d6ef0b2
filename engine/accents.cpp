/*
 * Streams a text without its outer spaces to a writer, folding the accent of each character in
 * turn; the string form collects that same stream.
 */
#include "engine/accents.h"

#include "engine/fold.h"
#include "engine/writers.h"

namespace talvirance {

void writeAccents(const CodeTables& tables, std::string_view Texte, ChunkWriter& out) {
    forEachChar(trimSpaces(Texte),
                [&](const TextChar& c) { out.append(foldAccent(tables, c).bytes); });
}

std::string ConvertAccents(const CodeTables& tables, std::string_view Texte) {
    return writeToString([&](ChunkWriter& out) { writeAccents(tables, Texte, out); });
}

} // namespace talvirance
