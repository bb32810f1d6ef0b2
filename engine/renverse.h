#pragma once

#include <string>
#include <string_view>

namespace talvirance {

// The reversed text: the characters of `Texte` from the last to the first, each line break
// CR LF kept in that order (a reversed LF CR pair is written back as CR LF).
std::string ConvertRenvers(std::string_view Texte);

} // namespace talvirance
