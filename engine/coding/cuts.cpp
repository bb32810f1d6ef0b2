/*
 * Looks for a cut by testing byte positions with one shared check, the two searches differing only
 * in the end they start from.
 */
#include "engine/coding/cuts.h"

#include "engine/text/compose.h"

namespace talvirance {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether `text` may be cut before `cut`, 1 to its size less 2.
bool cutsAt(std::string_view text, std::size_t cut) {
    return isAsciiLetter(text[cut - 1]) && isAsciiLetter(text[cut]) &&
           !isCombiningMarkLead(static_cast<unsigned char>(text[cut + 1]));
}

} // namespace

std::size_t lastCodingCut(std::string_view text) {
    // Fewer than two bytes start at 0, so the subtraction cannot wrap; five bytes try cuts 3, 2,
    // 1, keeping text[cut + 1] inside.
    for (std::size_t cut = text.size() < 2 ? 0 : text.size() - 1; cut-- > 1;)
        if (cutsAt(text, cut))
            return cut;
    return 0;
}

std::size_t firstCodingCut(std::string_view text) {
    for (std::size_t cut = 1; cut + 1 < text.size(); ++cut)
        if (cutsAt(text, cut))
            return cut;
    return 0;
}

} // namespace talvirance
