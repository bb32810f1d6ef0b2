#include "engine/separateurs.h"
#include "engine/utf8.h"
#include "engine/windows1252.h"
#include "engine/writers.h"

#include <array>

namespace talvirance {

void writeTableCode(const CodeTable& table, std::string_view Texte, ChunkWriter& out) {
    // Upper-casing only matters for the look-up, so it is folded into a table by code.
    std::array<std::string_view, 256> entryOf;
    for (std::size_t code = 0; code < entryOf.size(); ++code)
        entryOf[code] = table[upperWindows1252(static_cast<std::uint8_t>(code))];

    SeparatorCollapse collapse(out);
    forEachChar(trimSpaces(Texte), [&](const TextChar& c) {
        if (c.code != kNoCode)
            collapse.append(entryOf[c.code]);
    });
}

} // namespace talvirance
