/*
 * Works out the folded and mapped entry of each code once, then has the entry table write the
 * trimmed text with them.
 */
#include "engine/coding/foldmap.h"

#include "engine/coding/entrytable.h"
#include "engine/coding/fold.h"
#include "engine/text/windows1252.h"

namespace talvirance {

void writeFoldedMapped(const CodeTables& tables, std::string_view Texte, const AsciiMap& map,
                       ChunkWriter& out) {
    const EntryTable entries(
        [&](std::uint8_t code) {
            const std::string bytes = utf8OfCode(code);
            const TextChar plain = foldAccent(tables, {bytes, code});
            // Tested after folding: É (code 201) becomes E, code 69, and so goes through the map
            // too.
            if (plain.code < static_cast<int>(map.size()))
                return std::string(1, map[plain.code]);
            return std::string(plain.bytes);
        },
        Uncoded::Kept, Separators::Kept);
    entries.write(trimSpaces(Texte), out);
}

} // namespace talvirance
