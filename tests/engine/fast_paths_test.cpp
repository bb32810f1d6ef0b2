// The coding loops take ASCII characters and two-byte sequences 16 or 32 bytes at a time, the
// reversed text 16 bytes at a time from its end, and both reserve their output by blocks; short
// texts never reach those paths. These tests code long mixed texts, and characters at every
// edge of a step, and compare with a plain reading of the same text one character (or one
// user-perceived character) at a time. The numbers code and the short entries are coded with the
// steps this processor has and with those of a processor without AVX-512.

#include "engine/coding/entrytable.h"
#include "engine/coding/fold.h"
#include "engine/coding/fragmentsteps.h"
#include "engine/coding/morse.h"
#include "engine/coding/pipelines.h"
#include "engine/coding/reversedalphabet.h"
#include "engine/coding/reversedtext.h"
#include "engine/coding/shift.h"
#include "engine/text/graphemes.h"
#include "engine/text/utf8.h"
#include "engine/text/windows1252.h"
#include "tests/engine/built_tables.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace talvirance {
namespace {

using test::builtTables;

// TALVIRANCE_VECTORS set to `cap` (empty: unset) for the object's life.
class VectorsCap {
public:
    explicit VectorsCap(const char* cap) { set(cap); }
    ~VectorsCap() { set(""); }
    VectorsCap(const VectorsCap&) = delete;
    VectorsCap& operator=(const VectorsCap&) = delete;

private:
    static void set(const char* cap) {
#if defined(_WIN32)
        _putenv_s("TALVIRANCE_VECTORS", cap);
#else
        if (*cap == '\0')
            unsetenv("TALVIRANCE_VECTORS");
        else
            setenv("TALVIRANCE_VECTORS", cap, 1);
#endif
    }
};

// Runs `check` with the steps this processor has, then as on a processor without AVX-512 (the
// plain loop for the numbers code).
void forEachStepForm(const std::function<void()>& check) {
    for (const char* const cap : {"", "avx2"}) {
        SCOPED_TRACE(testing::Message() << "TALVIRANCE_VECTORS=" << cap);
        const VectorsCap capped(cap);
        check();
    }
}

#if defined(TALVIRANCE_FRAGMENT_STEPS)
// Without this, a cap that did nothing would test the same steps twice.
TEST(FastPaths, TheManyCharacterStepsCanBeCappedBelowAvx512) {
    std::array<std::string_view, 128> ascii;
    ascii.fill("1\\");
    std::array<std::string_view, 64> letters;
    letters.fill("2\\");
    {
        const VectorsCap capped("avx2");
        EXPECT_FALSE(FragmentSteps::make(ascii, letters));
    }
    if (!__builtin_cpu_supports("avx512vbmi2"))
        GTEST_SKIP() << "processor without AVX-512 VBMI2";
    EXPECT_TRUE(FragmentSteps::make(ascii, letters));
}
#endif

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

// `entries` with its runs of backslashes cut to three.
std::string collapsedRuns(std::string_view entries) {
    std::string result;
    int run = 0;
    for (const char c : entries) {
        run = c == '\\' ? run + 1 : 0;
        if (run <= 3)
            result += c;
    }
    return result;
}

// Each character by its table entry, upper-cased first, then runs of backslashes cut to three.
std::string tableCode(std::string_view text, const CodeTable& table) {
    return collapsedRuns(byCharacter(text, [&](const TextChar& c) {
        return c.code == kNoCode ? std::string() : table[upperWindows1252(c.code)];
    }));
}

// `text` reversed one user-perceived character at a time.
std::string clusterByCluster(std::string_view text) {
    std::string reversed;
    ClustersBackward clusters(text);
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t start = clusters.startBefore(end);
        reversed.append(text.substr(start, end - start));
        end = start;
    }
    return reversed;
}

// The reversed alphabet of `text`, read one character at a time.
std::string reversedAlphabet(std::string_view text, bool chiffres) {
    return foldedThenMapped(text, [chiffres](char c) {
        if (c >= 'A' && c <= 'Z')
            return static_cast<char>('A' + 'Z' - c);
        if (c >= 'a' && c <= 'z')
            return static_cast<char>('a' + 'z' - c);
        if (chiffres && c >= '0' && c <= '9')
            return static_cast<char>('0' + '9' - c);
        return c;
    });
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
        EXPECT_EQ(ValiderInvers(builtTables(), text, {chiffres}).text,
                  reversedAlphabet(text, chiffres));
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

// The numbers code of `text` after a shift by `shift`, one character at a time: folded, the
// letters shifted, then upper-cased and folded again; each letter as its rank, each digit as
// its letter shifted, each other character as its TableNombres entry, runs of backslashes cut.
std::string numbersCode(std::string_view text, int shift) {
    const auto shifted = [shift](int letter) {
        return static_cast<char>('A' + ((letter - 'A' + shift) % 26 + 26) % 26);
    };
    return collapsedRuns(byCharacter(text, [&](const TextChar& c) {
        if (c.code == kNoCode)
            return std::string();
        int code = foldAccent(builtTables(), c).code;
        if (code >= 'a' && code <= 'z')
            code = shifted(code - 'a' + 'A') - 'A' + 'a';
        else if (code >= 'A' && code <= 'Z')
            code = shifted(code);
        code =
            foldAccent(builtTables(), {{}, upperWindows1252(static_cast<std::uint8_t>(code))}).code;
        if (code >= 'A' && code <= 'Z')
            return std::to_string(code - 'A' + 1) + "\\";
        if (code >= '0' && code <= '9')
            return std::string{shifted(code == '0' ? 'J' : 'A' + code - '1'), '\\'};
        return builtTables().TableNombres[code];
    }));
}

TEST(FastPaths, NumbersAgreeWithACharacterByCharacterReading) {
    const std::string text = mixedText();
    forEachStepForm([&] {
        EXPECT_EQ(ConvNombres(builtTables(), text), numbersCode(text, 0));
        for (const int shift : {-4, 3}) {
            SCOPED_TRACE(shift);
            EXPECT_EQ(ValiderDecalage(builtTables(), text, {std::to_string(shift), true}).text,
                      numbersCode(text, shift));
        }
    });
}

// A character that a step writes whole, writes as one byte, or leaves to the slow path, after
// and before every number of letters up to past two steps: it straddles each edge of a step,
// ends the last step or lies in the bytes after it.
TEST(FastPaths, CharactersAtEveryEdgeOfAStepAgreeWithACharacterByCharacterReading) {
    const std::string pieces[] = {
        "é", "œ", "«", "Æ", "€", "\xc3", "\xa9", "\\\\\\\\", "e\u0301", "\u200d©", "🇫🇷", "\r\n",
    };
    for (const std::string& piece : pieces)
        for (std::size_t before = 0; before < 70; ++before)
            for (std::size_t after = 0; after < 70; after += 1 + after / 4) {
                const std::string text =
                    std::string(before, 'a').append(piece).append(std::string(after, 'b'));
                SCOPED_TRACE(testing::Message() << before << " + " << piece << " + " << after);
                ASSERT_EQ(ConvertInvers(builtTables(), text, false), reversedAlphabet(text, false));
                ASSERT_EQ(ConvertMorse(builtTables(), text),
                          tableCode(text, builtTables().TableMorse));
                forEachStepForm(
                    [&] { ASSERT_EQ(ConvNombres(builtTables(), text), numbersCode(text, 0)); });
                if (HasFatalFailure())
                    return;
                ASSERT_EQ(ConvertRenvers(text), clusterByCluster(text));
            }
}

TEST(FastPaths, ReversedTextAgreesWithAClusterByClusterReading) {
    // Characters of the code page, which runs of steps reverse...
    // clang-format off
    const std::string codePage[] = {"Le camp, près du lac. ", "a", "Z", " ", "\r", "\n", "é", "œ",
                                    "ʼ", "\u02ff", "©", "\u00ad", "\u0085"};
    // clang-format on
    // ... and marks, joiners, flags, prepended signs, Hangul and invalid bytes, which only the
    // clusters may split.
    const std::string others[] = {"\u0301", "\u036f",   "\u200d", "👍",      "🏽", "🇫",
                                  "\u0600", "\u1100",   "\u1161", "\u093f", "\x80", "\xc3",
                                  "\xcb",   "\xe2\x82", "\xff",   "\xf5",   "’"};
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i) {
        const std::size_t size = i % 30 == 0 ? 20000 : random() % 200;
        std::string text;
        while (text.size() < size)
            text += random() % 4 != 0 ? codePage[random() % std::size(codePage)]
                                      : others[random() % std::size(others)];
        SCOPED_TRACE(text);
        ASSERT_EQ(ConvertRenvers(text), clusterByCluster(text));
    }
}

// Entries that begin with a backslash or are only backslashes, inside whole steps and after
// runs of separators, with accented letters and other characters among them; with an entry
// too long for the fast copy (`longEntry`), or with all of them short enough for the steps
// that look up many characters at once.
TEST(FastPaths, EntriesAgreeWithTheirPlainConcatenation) {
    for (const std::string longEntry : {"0123456789\\\\\\", "\\\\x"}) {
        SCOPED_TRACE(longEntry);
        const auto entryOf = [&](std::uint8_t code) {
            switch (code) {
            case 'l':
                return longEntry;
            case 'b':
                return std::string("\\x");
            case 0xE9: // é
                return std::string("\\\\");
            case ' ':
                return std::string("\\");
            case 0: // a zero byte would keep the entries from the many-character steps
            case ',':
                return std::string();
            default:
                return std::string(1, static_cast<char>(code)).append("\\");
            }
        };
        std::mt19937 random(3);
        std::string text = "a";
        std::string entries = entryOf('a');
        for (int i = 0; i < 4000; ++i) {
            // Forty commas, which vanish, fill a whole step: the run goes on after it.
            const std::string pieces[] = {"a", "l", "m", "b", " ",
                                          " ", "é", "œ", "€", std::string(40, ',')};
            const std::string& piece = pieces[random() % std::size(pieces)];
            text += piece;
            forEachChar(piece, [&](const TextChar& c) { entries += entryOf(c.code); });
        }
        forEachStepForm([&] {
            const EntryTable table(entryOf, Uncoded::Dropped, Separators::Collapsed);
            EXPECT_EQ(writeToString([&](ChunkWriter& out) { table.write(text, out); }),
                      collapsedRuns(entries));
        });
    }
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
