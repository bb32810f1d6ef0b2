#pragma once

// French Braille, six dots to a cell: the cells of the letters (the accented letters of French
// included), of the digits and of the punctuation, the capital and number signs, and cells as
// the Unicode patterns of U+2800 to U+283F.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvirance {

// The raised dots of a cell: bit 0 is dot 1 (top left), bit 1 dot 2, bit 2 dot 3 (bottom
// left), bit 3 dot 4 (top right), bit 4 dot 5, bit 5 dot 6; the bits of the Unicode patterns.
using BrailleDots = std::uint8_t;

// Before a capital letter; twice, before a word all in capitals.
inline constexpr BrailleDots kBrailleCapitalSign = 0b101000; // dots 4 6
// Before a number, whose digits are the cells of a to j with dot 6 added.
inline constexpr BrailleDots kBrailleNumberSign = 0b100000; // dot 6

// What a cell stands for. A letter is given in lower case.
enum class BrailleKind { Letter, Digit, Sign };

// A character that has a cell of its own: a lower-case letter a-z, an accented letter of
// French in lower case, a digit or a punctuation sign, as UTF-8. `upper` is the capital of a
// letter, written with the capital sign.
struct BrailleChar {
    std::string_view character;
    std::string_view upper;
    BrailleDots dots;
    BrailleKind kind;
};

// The cell of `character` (UTF-8, one character), or nothing when it has none; a capital
// gives its lower-case letter's entry, with `capital` set.
std::optional<BrailleChar> brailleCharOf(std::string_view character, bool* capital = nullptr);

// The letter or sign that `dots` stands for outside a number, or inside one the digit.
std::optional<BrailleChar> brailleLetterOrSign(BrailleDots dots);
std::optional<BrailleChar> brailleDigit(BrailleDots dots);

// Every character that has a cell, letters first, then digits, then signs, in the order of the
// chart printed on a sheet.
std::size_t brailleCharCount();
const BrailleChar& brailleCharAt(std::size_t index);

// The Unicode pattern of a cell, as UTF-8 (U+2800 for no dot).
std::string brailleUnicode(BrailleDots dots);
// The cell of a code point of U+2800 to U+283F, or nothing (the eight-dot patterns included).
std::optional<BrailleDots> brailleCellOf(char32_t codePoint);

} // namespace talvirance
