#include "engine/coding/entrytable.h"
#include "engine/coding/writers.h"
#include "engine/text/utf8.h"
#include "engine/text/windows1252.h"

namespace talvirance {

void writeTableCode(const CodeTable& table, std::string_view Texte, ChunkWriter& out) {
    // Upper-casing only matters for the look-up, so it is folded into the entries.
    const EntryTable entries([&table](std::uint8_t code) { return table[upperWindows1252(code)]; },
                             Uncoded::Dropped, Separators::Collapsed);
    entries.write(trimSpaces(Texte), out);
}

} // namespace talvirance
