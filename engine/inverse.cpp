/*
 * Writes a text with its alphabet reversed, folding each character's accent first so that accented
 * letters with a plain form are reversed too. A small map built once per call serves the ASCII
 * codes, and other characters pass through as their folded bytes.
 */
#include "engine/inverse.h"

#include "engine/fold.h"
#include "engine/writers.h"

#include <array>

namespace talvirance {

namespace {

// Each ASCII code after the reversed alphabet.
std::array<char, 128> mirrorMap(bool inverserChiffres) {
    std::array<char, 128> map{};
    for (int c = 0; c < static_cast<int>(map.size()); ++c) {
        int mirrored = c;
        // The two ends' sum minus the code mirrors it: 'C' gives 65 + 90 - 67 = 88, 'X'. Mirroring
        // twice restores the character.
        if (c >= 'A' && c <= 'Z')
            mirrored = 'A' + 'Z' - c;
        else if (c >= 'a' && c <= 'z')
            mirrored = 'a' + 'z' - c;
        else if (inverserChiffres && c >= '0' && c <= '9')
            mirrored = '0' + '9' - c;
        map[c] = static_cast<char>(mirrored);
    }
    return map;
}

} // namespace

void writeInvers(const CodeTables& tables, std::string_view Texte, bool inverserChiffres,
                 ChunkWriter& out) {
    const auto map = mirrorMap(inverserChiffres);
    forEachChar(trimSpaces(Texte), [&](const TextChar& c) {
        const TextChar plain = foldAccent(tables, c);
        // The map has 128 entries, so characters without a code or with a higher one must not
        // index it.
        if (plain.code != kNoCode && plain.code < static_cast<int>(map.size()))
            out.put(map[plain.code]);
        else
            out.append(plain.bytes);
    });
}

std::string ConvertInvers(const CodeTables& tables, std::string_view Texte, bool inverserChiffres) {
    return writeToString(
        [&](ChunkWriter& out) { writeInvers(tables, Texte, inverserChiffres, out); });
}

} // namespace talvirance
