#pragma once

#include <string>
#include <string_view>

namespace talvirance {

// In the Morse, binary and numbers codes one backslash ends a letter, two a word, three a
// sentence. This cuts every run of four or more backslashes to exactly three and leaves
// runs of one to three as they are. The codes make the same cut while they write
// (Separators::Collapsed in entrytable.h).
std::string collapseSeparators(std::string_view Texte);

} // namespace talvirance
