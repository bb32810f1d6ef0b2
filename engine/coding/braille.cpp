/*
 * Keeps one constant list of Braille characters and derives from it, on first use, the indexes
 * that serve both directions. Text goes through its Windows-1252 code to an entry, and a cell goes
 * to an entry through one of two tables, chosen by whether the caller is reading a number. Cells
 * also convert to and from Unicode patterns by their six low bits alone.
 */
#include "engine/coding/braille.h"

#include "engine/text/utf8sequence.h"
#include "engine/text/windows1252.h"

#include <array>

namespace talvirance {

namespace {

// The dots of a cell written as their numbers, "1245" for g.
constexpr BrailleDots dots(std::string_view numbers) {
    // Each digit n sets bit n - 1: "1245" gives 1 + 2 + 8 + 16 = 27, or 0x1B. The numbers must
    // stay within 1 to 6 for the cell to fit the 64-entry tables.
    BrailleDots cell = 0;
    for (const char n : numbers)
        cell |= static_cast<BrailleDots>(1u << (n - '1'));
    return cell;
}

constexpr BrailleChar letter(std::string_view lower, std::string_view upper,
                             std::string_view numbers) {
    return {lower, upper, dots(numbers), BrailleKind::Letter};
}
// The capital is left empty, which the lookup takes as having none to register.
constexpr BrailleChar digit(std::string_view d, std::string_view numbers) {
    return {d, {}, dots(numbers), BrailleKind::Digit};
}
constexpr BrailleChar sign(std::string_view s, std::string_view numbers) {
    return {s, {}, dots(numbers), BrailleKind::Sign};
}

// French Braille. The digits are those of a to j with dot 6 added, after the number sign.
constexpr std::array kChars = {
    letter("a", "A", "1"),
    letter("b", "B", "12"),
    letter("c", "C", "14"),
    letter("d", "D", "145"),
    letter("e", "E", "15"),
    letter("f", "F", "124"),
    letter("g", "G", "1245"),
    letter("h", "H", "125"),
    letter("i", "I", "24"),
    letter("j", "J", "245"),
    letter("k", "K", "13"),
    letter("l", "L", "123"),
    letter("m", "M", "134"),
    letter("n", "N", "1345"),
    letter("o", "O", "135"),
    letter("p", "P", "1234"),
    letter("q", "Q", "12345"),
    letter("r", "R", "1235"),
    letter("s", "S", "234"),
    letter("t", "T", "2345"),
    letter("u", "U", "136"),
    letter("v", "V", "1236"),
    letter("w", "W", "2456"),
    letter("x", "X", "1346"),
    letter("y", "Y", "13456"),
    letter("z", "Z", "1356"),
    letter("ç", "Ç", "12346"),
    letter("é", "É", "123456"),
    letter("à", "À", "12356"),
    letter("è", "È", "2346"),
    letter("ù", "Ù", "23456"),
    letter("â", "Â", "16"),
    letter("ê", "Ê", "126"),
    letter("î", "Î", "146"),
    letter("ô", "Ô", "1456"),
    letter("û", "Û", "156"),
    letter("ë", "Ë", "1246"),
    letter("ï", "Ï", "12456"),
    letter("ü", "Ü", "1256"),
    letter("œ", "Œ", "246"),
    digit("1", "16"),
    digit("2", "126"),
    digit("3", "146"),
    digit("4", "1456"),
    digit("5", "156"),
    digit("6", "1246"),
    digit("7", "12456"),
    digit("8", "1256"),
    digit("9", "246"),
    digit("0", "3456"),
    sign(",", "2"),
    sign(";", "23"),
    sign(":", "25"),
    sign(".", "256"),
    sign("?", "26"),
    sign("!", "235"),
    sign("'", "3"),
    sign("-", "36"),
    sign("\"", "2356"),
    sign("(", "236"),
    sign(")", "356"),
};

constexpr char32_t kFirstPattern = 0x2800;
// Serves both as the mask of the six dots and as the offset of the last pattern accepted.
constexpr BrailleDots kSixDots = 0x3F;

} // namespace

namespace {

// Marks a code or cell without an entry; it cannot be 0, which is the index of the first
// character.
constexpr std::int8_t kNone = -1;

// The entry of each Windows-1252 code (capitals at their letter's), and of each cell.
struct Lookup {
    std::array<std::int8_t, 256> byCode;
    std::array<bool, 256> capital{};
    std::array<std::int8_t, 64> letterOrSign;
    // Kept apart from letters and signs because cells are shared: dots 1 and 6 are both "â" and
    // "1".
    std::array<std::int8_t, 64> digit;

    Lookup() {
        byCode.fill(kNone);
        letterOrSign.fill(kNone);
        digit.fill(kNone);
        const auto codeOf = [](std::string_view character) {
            // Dereferenced unchecked, so every character and capital in the list must have a
            // Windows-1252 code.
            return *toWindows1252(decodeUtf8(character, 0).codePoint);
        };
        for (std::size_t i = 0; i < kChars.size(); ++i) {
            const BrailleChar& c = kChars[i];
            // Indexes are signed bytes, which limits the list to 128 entries.
            const auto index = static_cast<std::int8_t>(i);
            byCode[codeOf(c.character)] = index;
            if (!c.upper.empty()) {
                // A capital leads to its small letter's entry; only the flag beside it tells the
                // two apart.
                byCode[codeOf(c.upper)] = index;
                capital[codeOf(c.upper)] = true;
            }
            (c.kind == BrailleKind::Digit ? digit : letterOrSign)[c.dots] = index;
        }
    }
};

// Built on the first call and shared by all later ones; initialisation of a local static is
// thread-safe.
const Lookup& lookup() {
    static const Lookup table;
    return table;
}

// Returns a copy whose string views point at literals, so it stays valid for the whole run.
std::optional<BrailleChar> entry(std::int8_t index) {
    if (index == kNone)
        return std::nullopt;
    return kChars[static_cast<std::size_t>(index)];
}

} // namespace

std::optional<BrailleChar> brailleCharOf(std::string_view character, bool* capital) {
    if (character.empty())
        return std::nullopt;
    const Utf8Sequence sequence = decodeUtf8(character, 0);
    // The one sequence must fill the whole argument, so a string of two characters gives nothing.
    if (sequence.length != character.size())
        return std::nullopt;
    const std::optional<std::uint8_t> code = toWindows1252(sequence.codePoint);
    if (!code)
        return std::nullopt;
    // Written as soon as the character has a code, even if no cell is then found; on the earlier
    // returns the caller's value is left untouched.
    if (capital)
        *capital = lookup().capital[*code];
    return entry(lookup().byCode[*code]);
}

std::optional<BrailleChar> brailleLetterOrSign(BrailleDots cell) {
    // The mask drops the two high bits, keeping the index below 64.
    return entry(lookup().letterOrSign[cell & kSixDots]);
}

std::optional<BrailleChar> brailleDigit(BrailleDots cell) {
    return entry(lookup().digit[cell & kSixDots]);
}

std::size_t brailleCharCount() {
    return kChars.size();
}

const BrailleChar& brailleCharAt(std::size_t index) {
    // Not range-checked: `index` must be below brailleCharCount().
    return kChars[index];
}

// The cell fills the low six bits of the last UTF-8 byte: 0x1B gives 0x9B, which is U+281B.
std::string brailleUnicode(BrailleDots cell) {
    // U+2800 to U+283F: E2 A0 80 to E2 A0 BF.
    return {'\xE2', '\xA0', static_cast<char>(0x80 | (cell & kSixDots))};
}

std::optional<BrailleDots> brailleCellOf(char32_t codePoint) {
    // Checking the lower bound first also keeps the subtraction below from wrapping; the result is
    // then at most 63 and fits the narrower type.
    if (codePoint < kFirstPattern || codePoint > kFirstPattern + kSixDots)
        return std::nullopt;
    return static_cast<BrailleDots>(codePoint - kFirstPattern);
}

} // namespace talvirance
