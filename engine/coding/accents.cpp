/*
 * Works out the folded form of each code once per call, then writes the trimmed text through that
 * table instead of folding each character.
 */
#include "engine/coding/accents.h"

#include "engine/coding/entrytable.h"
#include "engine/coding/fold.h"
#include "engine/coding/writers.h"
#include "engine/text/windows1252.h"

namespace talvirance {

void writeAccents(const CodeTables& tables, std::string_view Texte, ChunkWriter& out) {
    const EntryTable entries(
        [&](std::uint8_t code) {
            const std::string bytes = utf8OfCode(code);
            // Returned as an owning string, so that nothing refers to the local `bytes`
            // afterwards.
            return std::string(foldAccent(tables, {bytes, code}).bytes);
        },
        Uncoded::Kept, Separators::Kept);
    entries.write(trimSpaces(Texte), out);
}

std::string ConvertAccents(const CodeTables& tables, std::string_view Texte) {
    return writeToString([&](ChunkWriter& out) { writeAccents(tables, Texte, out); });
}

} // namespace talvirance
