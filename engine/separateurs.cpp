/*
 * Cuts long backslash runs by passing the text through one SeparatorCollapse.
 */
#include "engine/separateurs.h"

namespace talvirance {

std::string collapseSeparators(std::string_view Texte) {
    return writeToString([Texte](ChunkWriter& out) { SeparatorCollapse(out).append(Texte); });
}

} // namespace talvirance
