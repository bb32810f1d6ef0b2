#pragma once

#include <string>
#include <string_view>

namespace talvirance {

// `text` with every `first` replaced by `forFirst` and every `second` by `forSecond`, each
// character looked at once: the common core of App and AppBinaire.
std::string replaceTwo(std::string_view text, char first, std::string_view forFirst, char second,
                       std::string_view forSecond);

} // namespace talvirance
