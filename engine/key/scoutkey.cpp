#include "engine/key/scoutkey.h"

#include "engine/text/number.h"
#include "engine/text/utf8.h"
#include "engine/text/windows1252.h"

#include <limits>

namespace talvirance {

namespace {

constexpr int kLetters = 26;

// The value of one side of a key: a number reduced modulo 26 with its sign kept, or the rank
// of the first character as a letter A-Z; nothing when the side is unusable.
std::optional<int> keyValue(std::string_view text) {
    if (isNumber(text)) {
        const auto number = roundedNumber(text, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max());
        if (!number)
            return std::nullopt;
        return *number % kLetters;
    }
    const std::string_view trimmed = trimSpaces(text);
    if (trimmed.empty())
        return std::nullopt;
    const TextChar first = charAt(trimmed, 0);
    if (first.code == kNoCode)
        return std::nullopt;
    const int letter = upperWindows1252(static_cast<std::uint8_t>(first.code));
    if (letter < 'A' || letter > 'Z')
        return std::nullopt;
    return letter - 'A' + 1;
}

} // namespace

DeterminerDecalResult DeterminerDecal(std::string_view depart, std::string_view arrivee,
                                      Direction direction) {
    const auto start = keyValue(depart);
    if (!start)
        return {std::nullopt, "Valeur de départ incorrecte"};
    const auto arrival = keyValue(arrivee);
    if (!arrival)
        return {std::nullopt, "Valeur d'arrivée incorrecte"};
    const int shift = direction == Direction::Codage ? *arrival - *start : *start - *arrival;
    return {ShiftSettings{std::to_string(shift), isNumber(arrivee)}, {}};
}

} // namespace talvirance
