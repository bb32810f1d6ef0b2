#include "engine/coding/cuts.h"

namespace talvirance {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::size_t lastCodingCut(std::string_view text) {
    for (std::size_t cut = text.size(); cut-- > 1;)
        if (isAsciiLetter(text[cut]) && isAsciiLetter(text[cut - 1]))
            return cut;
    return 0;
}

std::size_t firstCodingCut(std::string_view text) {
    for (std::size_t cut = 1; cut < text.size(); ++cut)
        if (isAsciiLetter(text[cut]) && isAsciiLetter(text[cut - 1]))
            return cut;
    return 0;
}

} // namespace talvirance
