/*
 * Checks the binary code at three levels: ConvBinaire turns letters into groups of 1 and 0 closed
 * by a backslash, AppBinaire swaps those digits for other texts, and ValiderBinaire returns either
 * the finished text or a refusal.
 */
#include "engine/coding/binary.h"
#include "engine/coding/pipelines.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>

namespace talvirance {
namespace {

using test::builtTables;
using test::TextCase;

TEST(ConvBinaire, CodesLetterRanks) {
    // Z has rank 26, so 11010, and é counts as e, 101. A space between words adds one backslash to
    // the closing one and a full stop adds two, yet the run after "amis. " is three, not four.
    const TextCase cases[] = {
        {"three letters", "Abc", R"(1\10\11\)"},
        {"accented letter", "Zoé", R"(11010\1111\101\)"},
        {"words and sentences", "Salut les amis. Oui !",
         R"(10011\1\1100\10101\10100\\1100\101\10011\\1\1101\1001\10011\\\1111\10101\1001\\\)"},
        {"hyphen vanishes", "a-b", R"(1\10\)"},
        {"digits vanish", "12h30", R"(1000\)"},
        {"empty", "", ""},
        {"spaces only", "  ", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvBinaire(builtTables(), c.input), c.expected);
    }
}

TEST(AppBinaire, ReplacesBothDigitsInOnePass) {
    // The second argument replaces 0 and the third replaces 1. Two passes would turn 10 into 11
    // and then into 00.
    EXPECT_EQ(AppBinaire(R"(10\\01)", "1", "0"), R"(01\\10)");
    EXPECT_EQ(AppBinaire("a1b0", "zero", "un"), "aunbzero");
}

TEST(ValiderBinaire, AppearanceOptions) {
    struct Case {
        const char* name;
        BinaireOptions options;
        std::string expected;
    };
    // Exchange comes before the Morse look: with both, 1 becomes 0 and then a dot.
    const Case cases[] = {
        {"none", {false, false}, R"(1\10\11\)"},
        {"exchange", {true, false}, R"(0\01\00\)"},
        {"Morse look", {false, true}, R"(-\-.\--\)"},
        {"both", {true, true}, R"(.\.-\..\)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PipelineResult result = ValiderBinaire(builtTables(), "Abc", c.options);
        EXPECT_FALSE(result.refused());
        EXPECT_EQ(result.text, c.expected);
    }
}

TEST(ValiderBinaire, RefusesAnyDigitOfTheUntrimmedMessage) {
    for (const char* message : {"12h30", "Abc 1", "9", "   0   "}) {
        SCOPED_TRACE(message);
        const PipelineResult result = ValiderBinaire(builtTables(), message, {});
        // Leaves the test here if there is no refusal, since the next lines read through it.
        ASSERT_TRUE(result.refused());
        EXPECT_EQ(result.refusal->message,
                  "Le message à coder comporte des caractères numériques !!");
        EXPECT_EQ(result.refusal->icon, RefusalIcon::Exclamation);
        EXPECT_EQ(result.text, "");
    }
    // Superscripts and other digits outside 0-9 are no reason to refuse.
    EXPECT_FALSE(ValiderBinaire(builtTables(), "A²٣", {}).refused());
}

} // namespace
} // namespace talvirance
