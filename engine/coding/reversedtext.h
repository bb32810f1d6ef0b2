#pragma once

#include <string>
#include <string_view>

namespace talvirance {

// The reversed text: the user-perceived characters of `Texte` (extended grapheme clusters,
// ClustersBackward) from the last to the first, each kept whole and in its own order. For text
// of the code page each character is one cluster, but a line break CR LF, which is kept in
// that order (a reversed LF CR pair is written back as CR LF); a letter keeps its combining
// accents, a flag its two letters, an emoji its modifiers and what a zero-width joiner binds.
std::string ConvertRenvers(std::string_view Texte);

} // namespace talvirance
