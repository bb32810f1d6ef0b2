// The coding loops take runs of ASCII sixteen bytes at a time and reserve their output by
// blocks; short texts never reach those paths. These tests code long mixed texts and compare
// with a plain reading of the same text one character at a time.

#include "engine/decalage.h"
#include "engine/fold.h"
#include "engine/pipelines.h"
#include "engine/utf8.h"
#include "engine/windows1252.h"
#include "tests/engine/built_tables.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace talvirance {
namespace {

using test::builtTables;

// About 20 KB (several output blocks) of every ASCII byte, every two-byte sequence from C2 80
// to C5 BF, other characters, invalid bytes, runs of backslashes and long ASCII runs, mixed
// so that every split of a 16-byte step occurs. Starts and ends with a letter: no trimming.
std::string mixedText() {
    std::mt19937 random(7);
    const std::string others[] = {
        "œ",    "€",        "✓",          "😀",    "\xff",
        "\xc3", "\xe2\x82", "\\\\\\\\\\", "\r\n", "Le camp est au bord du lac, près de la forêt. "};
    std::string text = "a";
    while (text.size() < 20000) {
        switch (random() % 4) {
        case 0:
            text += static_cast<char>(random() % 0x80);
            break;
        case 1:
            text += static_cast<char>(0xC2 + random() % 4);
            text += static_cast<char>(0x80 + random() % 0x40);
            break;
        case 2:
            text += others[random() % std::size(others)];
            break;
        default:
            text += std::string(random() % 40, static_cast<char>('a' + random() % 26));
        }
    }
    return text + "z";
}

// `text` read one character at a time, each written as `write` says.
std::string byCharacter(std::string_view text,
                        const std::function<std::string(const TextChar&)>& write) {
    std::string result;
    forEachChar(text, [&](const TextChar& c) { result += write(c); });
    return result;
}

// Folded, then each ASCII byte through `mapped`.
std::string foldedThenMapped(std::string_view text, const std::function<char(char)>& mapped) {
    return byCharacter(text, [&](const TextChar& c) {
        const TextChar plain = foldAccent(builtTables(), c);
        if (plain.code >= 0 && plain.code < 0x80)
            return std::string(1, mapped(static_cast<char>(plain.code)));
        return std::string(plain.bytes);
    });
}

// Each character by its table entry, upper-cased first, then runs of backslashes cut to three.
std::string tableCode(std::string_view text, const CodeTable& table) {
    const std::string entries = byCharacter(text, [&](const TextChar& c) {
        return c.code == kNoCode ? std::string() : table[upperWindows1252(c.code)];
    });
    std::string result;
    int run = 0;
    for (const char c : entries) {
        run = c == '\\' ? run + 1 : 0;
        if (run <= 3)
            result += c;
    }
    return result;
}

TEST(FastPaths, EveryShiftAgreesWithACharacterByCharacterReading) {
    const std::string text = mixedText();
    std::string ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii += static_cast<char>(c);
    for (int shift = -27; shift <= 27; ++shift) {
        SCOPED_TRACE(shift);
        const std::string shifted = ConvDecal(ascii, static_cast<std::int16_t>(shift));
        const auto expected = foldedThenMapped(text, [&](char c) { return shifted[c]; });
        EXPECT_EQ(ValiderDecalage(builtTables(), text, {std::to_string(shift), false}).text,
                  expected);
    }
}

TEST(FastPaths, ReversedAlphabetAgreesWithACharacterByCharacterReading) {
    const std::string text = mixedText();
    for (const bool chiffres : {false, true}) {
        SCOPED_TRACE(chiffres);
        const auto expected = foldedThenMapped(text, [chiffres](char c) {
            if (c >= 'A' && c <= 'Z')
                return static_cast<char>('A' + 'Z' - c);
            if (c >= 'a' && c <= 'z')
                return static_cast<char>('a' + 'z' - c);
            if (chiffres && c >= '0' && c <= '9')
                return static_cast<char>('0' + '9' - c);
            return c;
        });
        EXPECT_EQ(ValiderInvers(builtTables(), text, {chiffres}).text, expected);
    }
}

TEST(FastPaths, MorseAndBinaryAgreeWithACharacterByCharacterReading) {
    std::string text = mixedText();
    EXPECT_EQ(ValiderMorse(builtTables(), text, {}).text,
              tableCode(text, builtTables().TableMorse));
    std::erase_if(text, [](char c) { return c >= '0' && c <= '9'; });
    EXPECT_EQ(ValiderBinaire(builtTables(), text, {}).text,
              tableCode(text, builtTables().TableBinaire));
}

TEST(FastPaths, LongTextStreamsInAnyPieces) {
    const std::string text = mixedText();
    const std::string whole = ValiderMorse(builtTables(), text, {}).text;
    for (const std::size_t chunkSize : {std::size_t{1}, std::size_t{7}, std::size_t{5000}}) {
        SCOPED_TRACE(chunkSize);
        std::string joined;
        bool piecesFull = true;
        ValiderMorse(
            builtTables(), text, {},
            [&](std::string_view piece) {
                piecesFull =
                    piecesFull && joined.size() % chunkSize == 0 && piece.size() <= chunkSize;
                joined += piece;
            },
            chunkSize);
        EXPECT_EQ(joined, whole);
        EXPECT_TRUE(piecesFull);
    }
}

} // namespace
} // namespace talvirance
