#include "engine/coding/codetables.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace talvirance {

namespace {

struct Entry {
    std::uint8_t code;
    std::string_view text;
};

// The backslashes that spaces, apostrophes and sentence marks add after the backslash ending
// the preceding letter: one more makes a word end, two more a sentence end.
constexpr Entry kSeparators[] = {
    {8, "\\"},    // backspace
    {10, "\\\\"}, // line feed
    {32, "\\"},   {33, "\\\\"}, {39, "\\"}, {46, "\\\\"}, {58, "\\\\"}, {59, "\\\\"}, {63, "\\\\"},
};

struct AccentRange {
    std::uint8_t first;
    std::uint8_t last;
    char letter;
};

// The accented capitals of the code page and the plain capital each stands for.
constexpr AccentRange kAccentedCapitals[] = {
    {192, 197, 'A'}, {199, 199, 'C'}, {200, 203, 'E'}, {204, 207, 'I'},
    {209, 209, 'N'}, {210, 214, 'O'}, {217, 220, 'U'}, {221, 221, 'Y'},
};

// The lower-case accented letters lie this many codes above their capitals.
constexpr int kLowerCaseOffset = 32;

// International Morse groups of A to Z, then of 0 to 9.
constexpr std::string_view kMorseLetters[] = {
    ".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
    ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
    "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--..",
};
constexpr std::string_view kMorseDigits[] = {
    "-----", ".----", "..---", "...--", "....-", ".....", "-....", "--...", "---..", "----.",
};

void clear(CodeTable& table) {
    for (std::string& entry : table)
        entry.clear();
}

void storeSeparators(CodeTable& table) {
    for (const Entry& separator : kSeparators)
        table[separator.code] = separator.text;
}

// Each accented capital gets the entry of its plain capital.
void storeAccentedCapitals(CodeTable& table) {
    for (const AccentRange& range : kAccentedCapitals)
        for (int code = range.first; code <= range.last; ++code)
            table[code] = table[static_cast<unsigned char>(range.letter)];
}

} // namespace

void CodeTables::InitMorse() {
    clear(TableMorse);
    storeSeparators(TableMorse);
    for (int i = 0; i < 10; ++i)
        TableMorse['0' + i] = std::string(kMorseDigits[i]) + '\\';
    for (int i = 0; i < 26; ++i)
        TableMorse['A' + i] = std::string(kMorseLetters[i]) + '\\';
    storeAccentedCapitals(TableMorse);
}

void CodeTables::InitLettres() {
    clear(TableLettres);
    for (const AccentRange& range : kAccentedCapitals) {
        for (int code = range.first; code <= range.last; ++code) {
            TableLettres[code] = std::string(1, range.letter);
            TableLettres[code + kLowerCaseOffset] =
                std::string(1, static_cast<char>(range.letter + kLowerCaseOffset));
        }
    }
}

void CodeTables::InitNombres() {
    clear(TableNombres);
    storeSeparators(TableNombres);
}

void CodeTables::InitBinaire() {
    clear(TableBinaire);
    storeSeparators(TableBinaire);
    for (int rank = 1; rank <= 26; ++rank) {
        char digits[8];
        const auto written = std::to_chars(digits, digits + sizeof digits, rank, 2);
        TableBinaire['A' + rank - 1] = std::string(digits, written.ptr) + '\\';
    }
    storeAccentedCapitals(TableBinaire);
}

CodeTables CodeTables::built() {
    CodeTables tables;
    tables.InitMorse();
    tables.InitLettres();
    tables.InitNombres();
    tables.InitBinaire();
    return tables;
}

} // namespace talvirance
