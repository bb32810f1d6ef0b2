#include "engine/decalage.h"

#include "engine/fold.h"
#include "engine/separateurs.h"
#include "engine/windows1252.h"
#include "engine/writers.h"

#include <array>
#include <charconv>

namespace talvirance {

namespace {

constexpr int kLetters = 26;

// Each ASCII code after ConvDecal: the letters moved, every other code kept.
using ShiftMap = std::array<char, 128>;

ShiftMap shiftMap(std::int16_t Decal) {
    const int d = Reste(Decal, kLetters);
    ShiftMap map{};
    for (int c = 0; c < static_cast<int>(map.size()); ++c) {
        int shifted = c;
        if (c >= 'A' && c <= 'Z')
            shifted = 'A' + Reste(static_cast<std::int16_t>(c + d - 'A'), kLetters);
        else if (c >= 'a' && c <= 'z')
            shifted = 'a' + Reste(static_cast<std::int16_t>(c + d - 'a'), kLetters);
        map[c] = static_cast<char>(shifted);
    }
    return map;
}

TextChar shifted(const ShiftMap& map, const TextChar& c) {
    if (c.code == kNoCode || c.code >= static_cast<int>(map.size()))
        return c;
    return asciiChar(map[c.code]);
}

// The numbers code of one character of a trimmed text. The only letters it writes are those of
// digits, so the shift that the chain applies after ConvNombres is applied to them here through
// `digitShift`.
void writeNombre(const CodeTables& tables, const TextChar& c, const ShiftMap& digitShift,
                 SeparatorCollapse& out) {
    if (c.code == kNoCode)
        return;
    const TextChar upper{{}, upperWindows1252(static_cast<std::uint8_t>(c.code))};
    const int code = foldAccent(tables, upper).code;
    if (code >= 'A' && code <= 'Z') {
        char rank[4];
        char* end = std::to_chars(rank, rank + 2, code - 'A' + 1).ptr;
        *end++ = '\\';
        out.append(std::string_view(rank, end - rank));
    } else if (code >= '0' && code <= '9') {
        // A digit is the rank of a letter, zero standing for the tenth, J.
        const char letter = code == '0' ? 'J' : static_cast<char>('A' + code - '1');
        const char written[2] = {digitShift[letter], '\\'};
        out.append(std::string_view(written, 2));
    } else {
        out.append(tables.TableNombres[code]);
    }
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
    const ShiftMap map = shiftMap(Decal);
    std::string result(Texte);
    for (char& c : result) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < map.size())
            c = map[byte];
    }
    return result;
}

void writeNombres(const CodeTables& tables, std::string_view Texte, ChunkWriter& out) {
    const ShiftMap unshifted = shiftMap(0);
    SeparatorCollapse collapse(out);
    forEachChar(trimSpaces(Texte),
                [&](const TextChar& c) { writeNombre(tables, c, unshifted, collapse); });
}

std::string ConvNombres(const CodeTables& tables, std::string_view Texte) {
    return writeToString([&](ChunkWriter& out) { writeNombres(tables, Texte, out); });
}

void writeDecalage(const CodeTables& tables, std::string_view MessACoder, std::int16_t Decal,
                   bool nombres, ChunkWriter& out) {
    const ShiftMap map = shiftMap(Decal);
    SeparatorCollapse collapse(out);
    // ConvNombres trims and folds again, which changes nothing on a trimmed, folded text.
    forEachChar(trimSpaces(MessACoder), [&](const TextChar& c) {
        const TextChar coded = shifted(map, foldAccent(tables, c));
        if (nombres)
            writeNombre(tables, coded, map, collapse);
        else
            out.append(coded.bytes);
    });
}

} // namespace talvirance
