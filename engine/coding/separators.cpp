/*
 * Rewrites text through an identity entry table whose writer shortens the backslash runs.
 */
#include "engine/coding/separators.h"

#include "engine/coding/entrytable.h"
#include "engine/text/windows1252.h"

namespace talvirance {

std::string collapseSeparators(std::string_view Texte) {
    // Kept lets characters without a Windows-1252 code through unchanged.
    const EntryTable unchanged(utf8OfCode, Uncoded::Kept, Separators::Collapsed);
    return writeToString([&](ChunkWriter& out) { unchanged.write(Texte, out); });
}

} // namespace talvirance
