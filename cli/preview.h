#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talvirance::cli {

struct OneLine {
    std::string text;
    bool complete; // whether the whole text fitted
};

// The first `maxCharacters` characters of `text`, counted as UTF-8 code points, on one line:
// each line break (CR LF, CR or LF) and each tab shows as one space, so that the text can sit
// in a line of tab-separated fields, and any other control character as appendShown() writes
// it.
OneLine oneLinePreview(std::string_view text, std::size_t maxCharacters);

} // namespace talvirance::cli
