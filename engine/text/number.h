#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace talvirance {

// Whether `text` is a decimal number: after trimming spaces (code 32; a tab or any other
// blank makes it no number) an optional "+" or "-" directly before one or more digits 0-9,
// optionally followed by "," or "." and one or more digits. ".5", "5.", "1e3", "1 000" and
// "+ 5" are not numbers.
bool isNumber(std::string_view text);

// The value of `text` rounded to the nearest integer, a half to the even neighbour, computed
// exactly on its digits however many there are; nothing when `text` is no number or the
// rounded value lies outside min..max.
std::optional<std::int32_t> roundedNumber(std::string_view text, std::int32_t min,
                                          std::int32_t max);

} // namespace talvirance
