/*
 * Checks the Morse code step by step: ConvertMorse turns a message into dots, dashes and
 * backslashes, App puts other signs in place of the dots and dashes, and ValiderMorse gives the
 * coded text in the look its options ask for. A coded letter ends with one backslash; separators
 * add more, up to the three that collapseSeparators leaves.
 */
#include "engine/coding/morse.h"
#include "engine/coding/pipelines.h"
#include "engine/coding/separators.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>

namespace talvirance {
namespace {

using test::builtTables;
using test::TextCase;

TEST(ConvertMorse, CodesLettersAndSeparators) {
    // A space adds one backslash to the letter's own, a sentence end two. So the i, the full stop
    // and the space in "Oui. Non" make 1 + 2 + 1 = 4, cut to three.
    const TextCase cases[] = {
        {"empty", "", ""},
        {"spaces only", "   ", ""},
        {"last letter keeps its backslash", "SOS", R"(...\---\...\)"},
        {"two words", "A B", R"(.-\\-...\)"},
        {"full stop and space cut to three", "Oui. Non", R"(---\..-\..\\\-.\---\-.\)"},
        {"cedilla and final question mark", "Bonjour. Ça va ?",
         R"(-...\---\-.\.---\---\..-\.-.\\\-.-.\.-\\...-\.-\\\)"},
        {"comma vanishes", "a, b", R"(.-\\-...\)"},
        {"hyphen vanishes", "a-b", R"(.-\-...\)"},
        {"plain apostrophe separates words", "l'arbre", R"(.-..\\.-\.-.\-...\.-.\.\)"},
        {"typographic apostrophe vanishes", "l’arbre", R"(.-..\.-\.-.\-...\.-.\.\)"},
        {"leading mark", "!A", R"(\\.-\)"},
        {"carriage return vanishes, line feed ends a sentence", "Salut !\r\nOui",
         R"(...\.-\.-..\..-\-\\\---\..-\..\)"},
        {"accented letters", "Élève", R"(.\.-..\.\...-\.\)"},
        {"digits", "12h30", R"(.----\..---\....\...--\-----\)"},
        {"letters without entry", "ÿæœ", ""},
        {"backspace is a letter end", "A\bB", R"(.-\\-...\)"},
        {"tab at the end stays and vanishes", "E\t ", R"(.\)"},
        {"outside the code page and invalid bytes vanish",
         "E✓\xff"
         "E",
         R"(.\.\)"},
        {"backslashes of the message vanish", "E\\\\\\\\E", R"(.\.\)"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvertMorse(builtTables(), c.input), c.expected);
    }
}

TEST(ConvertMorse, EveryDigitAndLetter) {
    // The letters go in partly small and partly as capitals, so both cases are read.
    EXPECT_EQ(ConvertMorse(builtTables(), "0123456789"),
              R"(-----\.----\..---\...--\....-\.....\-....\--...\---..\----.\)");
    EXPECT_EQ(ConvertMorse(builtTables(), "abcdefghijklm"),
              R"(.-\-...\-.-.\-..\.\..-.\--.\....\..\.---\-.-\.-..\--\)");
    EXPECT_EQ(ConvertMorse(builtTables(), "NOPQRSTUVWXYZ"),
              R"(-.\---\.--.\--.-\.-.\...\-\..-\...-\.--\-..-\-.--\--..\)");
}

TEST(App, ReplacesBothSignsInOnePass) {
    // The second argument replaces dots and the third dashes. With one replacement after the
    // other, ".-" would become "--" and then "..", so both have to be done in a single reading of
    // the text.
    EXPECT_EQ(App(R"(.-\\-..)", "-", "."), R"(-.\\.--)");
    EXPECT_EQ(App(R"(.-\x)", "ti", "ta"), R"(tita\x)");
    EXPECT_EQ(App("", "0", "1"), "");
}

TEST(ValiderMorse, AppearanceOptions) {
    struct Case {
        const char* name;
        MorseOptions options;
        std::string expected;
    };
    // The first option swaps dots and dashes, the second writes them as 0 and 1. With both, a dot
    // becomes 1, so S is 111 instead of 000.
    const Case cases[] = {
        {"none", {false, false}, R"(...\---\...\)"},
        {"swap", {true, false}, R"(---\...\---\)"},
        {"binary look", {false, true}, R"(000\111\000\)"},
        {"both", {true, true}, R"(111\000\111\)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PipelineResult result = ValiderMorse(builtTables(), "SOS", c.options);
        EXPECT_FALSE(result.refused());
        EXPECT_EQ(result.text, c.expected);
    }
    EXPECT_EQ(ValiderMorse(builtTables(), "", {true, true}).text, "");
}

TEST(CollapseSeparators, CutsRunsOfFourOrMoreToThree) {
    // One pass that turned each four backslashes into three would leave 3 + 3 + 1 = 7 of the nine,
    // so a run has to be cut as a whole.
    const TextCase cases[] = {
        {"one to three stay", R"(\a\\b\\\)", R"(\a\\b\\\)"},
        {"four", R"(a\\\\b)", R"(a\\\b)"},
        {"five", R"(a\\\\\b)", R"(a\\\b)"},
        {"six", R"(a\\\\\\b)", R"(a\\\b)"},
        {"nine", R"(a\\\\\\\\\b)", R"(a\\\b)"},
        {"at both ends", R"(\\\\\a\\\\)", R"(\\\a\\\)"},
        {"nothing but backslashes", R"(\\\\\\\\)", R"(\\\)"},
        {"empty", "", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(collapseSeparators(c.input), c.expected);
    }
}

} // namespace
} // namespace talvirance
