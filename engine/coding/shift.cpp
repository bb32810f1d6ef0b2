#include "engine/coding/shift.h"

#include "engine/coding/entrytable.h"
#include "engine/coding/fold.h"
#include "engine/coding/foldmap.h"
#include "engine/coding/writers.h"
#include "engine/text/windows1252.h"

#include <charconv>

namespace talvirance {

namespace {

constexpr int kLetters = 26;

// Each ASCII code after ConvDecal: the letters moved, every other code kept.
AsciiMap shiftMap(std::int16_t Decal) {
    const int d = Reste(Decal, kLetters);
    AsciiMap map{};
    for (int c = 0; c < static_cast<int>(map.size()); ++c)
        map[c] = static_cast<char>(c);
    for (int letter = 0; letter < kLetters; ++letter) {
        const int moved = (letter + d) % kLetters;
        map['A' + letter] = static_cast<char>('A' + moved);
        map['a' + letter] = static_cast<char>('a' + moved);
    }
    return map;
}

// The code of a character after `map`, which only moves ASCII codes.
std::uint8_t mapped(const AsciiMap& map, std::uint8_t code) {
    return code < map.size() ? static_cast<std::uint8_t>(map[code]) : code;
}

// The numbers code of the character of `code`. The only letters it writes are those of
// digits, so the shift that the chain applies after ConvNombres is applied to them here
// through `digitShift`.
std::string nombreOf(const CodeTables& tables, std::uint8_t code, const AsciiMap& digitShift) {
    const int folded = foldAccent(tables, {{}, upperWindows1252(code)}).code;
    if (folded >= 'A' && folded <= 'Z') {
        char rank[4];
        char* end = std::to_chars(rank, rank + 2, folded - 'A' + 1).ptr;
        *end++ = '\\';
        return std::string(rank, end);
    }
    if (folded >= '0' && folded <= '9') {
        // A digit is the rank of a letter, zero standing for the tenth, J.
        const char letter = folded == '0' ? 'J' : static_cast<char>('A' + folded - '1');
        return {digitShift[letter], '\\'};
    }
    return tables.TableNombres[folded];
}

// The numbers code of `Texte` trimmed, each character's code first put through `before`.
template <class Before>
void writeNombresAfter(const CodeTables& tables, std::string_view Texte, Before before,
                       const AsciiMap& digitShift, ChunkWriter& out) {
    const EntryTable entries(
        [&](std::uint8_t code) { return nombreOf(tables, before(code), digitShift); },
        Uncoded::Dropped, Separators::Collapsed);
    entries.write(trimSpaces(Texte), out);
}

} // namespace

std::int16_t Reste(std::int16_t Oper1, std::int16_t Oper2) {
    if (Oper2 == 0)
        return 0;
    int r = Oper1 % Oper2;
    if (r < 0)
        r += Oper2;
    return static_cast<std::int16_t>(r);
}

std::string ConvDecal(std::string_view Texte, std::int16_t Decal) {
    // Only ASCII letters change, and an ASCII byte is always a character of its own in UTF-8.
    const AsciiMap map = shiftMap(Decal);
    std::string result(Texte);
    for (char& c : result) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < map.size())
            c = map[byte];
    }
    return result;
}

void writeNombres(const CodeTables& tables, std::string_view Texte, ChunkWriter& out) {
    writeNombresAfter(
        tables, Texte, [](std::uint8_t code) { return code; }, shiftMap(0), out);
}

std::string ConvNombres(const CodeTables& tables, std::string_view Texte) {
    return writeToString([&](ChunkWriter& out) { writeNombres(tables, Texte, out); });
}

void writeDecalage(const CodeTables& tables, std::string_view MessACoder, std::int16_t Decal,
                   bool nombres, ChunkWriter& out) {
    const AsciiMap map = shiftMap(Decal);
    if (!nombres)
        return writeFoldedMapped(tables, MessACoder, map, out);
    // ConvNombres trims and folds again, which changes nothing on a trimmed, folded text.
    const auto foldedThenShifted = [&](std::uint8_t code) {
        return mapped(map, static_cast<std::uint8_t>(foldAccent(tables, {{}, code}).code));
    };
    writeNombresAfter(tables, MessACoder, foldedThenShifted, map, out);
}

} // namespace talvirance
