/*
 * Copies a text byte by byte, swapping two characters for strings; inserted text is not scanned
 * again, and `forFirst` wins if both characters are equal.
 */
#include "engine/coding/appearance.h"

namespace talvirance {

std::string replaceTwo(std::string_view text, char first, std::string_view forFirst, char second,
                       std::string_view forSecond) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c == first)
            result += forFirst;
        else if (c == second)
            result += forSecond;
        else
            result += c;
    }
    return result;
}

} // namespace talvirance
