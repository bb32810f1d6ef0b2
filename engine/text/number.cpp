#include "engine/text/number.h"

#include "engine/text/utf8.h"

#include <algorithm>
#include <cstddef>

namespace talvirance {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number split into its parts; `integer` and `fraction` hold digits only.
struct Parts {
    bool negative = false;
    std::string_view integer;
    std::string_view fraction;
};

std::optional<Parts> split(std::string_view text) {
    text = trimSpaces(text);
    Parts parts;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        parts.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t digits = 0;
    while (digits < text.size() && isDigit(text[digits]))
        ++digits;
    if (digits == 0)
        return std::nullopt;
    parts.integer = text.substr(0, digits);
    text.remove_prefix(digits);
    if (text.empty())
        return parts;
    if (text.front() != ',' && text.front() != '.')
        return std::nullopt;
    text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    for (const char c : text)
        if (!isDigit(c))
            return std::nullopt;
    parts.fraction = text;
    return parts;
}

// Whether the fraction, read as 0.xyz..., makes the integer part round up; a half rounds to
// the even neighbour.
bool roundsUp(std::string_view fraction, bool integerIsOdd) {
    if (fraction.empty() || fraction.front() < '5')
        return false;
    if (fraction.front() > '5')
        return true;
    return fraction.find_first_not_of('0', 1) != std::string_view::npos || integerIsOdd;
}

} // namespace

bool isNumber(std::string_view text) {
    return split(text).has_value();
}

std::optional<std::int32_t> roundedNumber(std::string_view text, std::int32_t min,
                                          std::int32_t max) {
    const auto parts = split(text);
    if (!parts)
        return std::nullopt;
    const std::string_view integer = parts->integer.substr(
        std::min(parts->integer.find_first_not_of('0'), parts->integer.size()));
    // Ten digits already exceed every 32-bit value; more could overflow the sum below.
    constexpr std::size_t kMaxDigits = 10;
    if (integer.size() > kMaxDigits)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : integer)
        magnitude = magnitude * 10 + (c - '0');
    if (roundsUp(parts->fraction, magnitude % 2 != 0))
        ++magnitude;
    const std::int64_t value = parts->negative ? -magnitude : magnitude;
    if (value < min || value > max)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace talvirance
