// The aid under the message follows the code and the look it was coded in, and the solution
// shows the message as the code read it.
#include "sheet/aid.h"
#include "sheet/solution.h"
#include "sheet_testing.h"

namespace talvirance::sheet {
namespace {

using testing::builtTables;

// One row for AidPairs: the type put in `options` picks the code, its values the look, and the
// other fields say what the aid must then hold.
struct PairCase {
    // Becomes the end of the test's name, so it must be unique in its list and hold no spaces or
    // punctuation.
    const char* name;
    CodeOptions options;
    // 36 for Morse, letters and digits; 26 for binary, which refuses digits.
    std::size_t count;
    const char* a;
    const char* z;
};

class AidPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(AidPairs, GiveEachCharacterItsGroupInTheLookCoded) {
    const PairCase& row = GetParam();
    const Aid aid = aidFor(builtTables(), row.options);
    EXPECT_EQ(aid.heading, aidName(row.options));
    // Stops the test on a wrong count, so that `pairs[25]` below stays within the list.
    ASSERT_EQ(aid.pairs.size(), row.count);
    EXPECT_EQ(aid.pairs.front().character, QStringLiteral("A"));
    EXPECT_EQ(aid.pairs.front().group, QString::fromUtf8(row.a));
    EXPECT_EQ(aid.pairs[25].character, QStringLiteral("Z"));
    EXPECT_EQ(aid.pairs[25].group, QString::fromUtf8(row.z));
}

// Z is the 26th letter, 11010 in binary without leading zeros; with both options on, one is a dot
// and zero a dash, giving ..-.- instead. The Morse rows restyle --.. likewise: 1100 in the binary
// look.
INSTANTIATE_TEST_SUITE_P(
    Sheet, AidPairs,
    ::testing::Values(PairCase{"Morse", MorseOptions{}, 36, ".-", "--.."},
                      PairCase{"MorseSwapped", MorseOptions{true, false}, 36, "-.", "..--"},
                      PairCase{"MorseBinaryLook", MorseOptions{false, true}, 36, "01", "1100"},
                      PairCase{"Binary", BinaireOptions{}, 26, "1", "11010"},
                      PairCase{"BinaryMorseLook", BinaireOptions{true, true}, 26, ".", "..-.-"}),
    [](const auto& info) { return std::string(info.param.name); });

// Column i of each row belongs to the same letter, so a letter's code is read straight below it.
TEST(Aid, ShiftRowsStandAlignedOverTheCodedLettersAndTheirNumbers) {
    const Aid plain = aidFor(builtTables(), DecalageOptions{"3", false});
    ASSERT_EQ(plain.tables.size(), 1u);
    ASSERT_EQ(plain.tables[0].rows.size(), 2u);
    EXPECT_EQ(plain.tables[0].rows[0][0], QStringLiteral("A"));
    EXPECT_EQ(plain.tables[0].rows[1][0], QStringLiteral("D"));
    // The shift wraps round: Z, at index 25, moves 3 to 28, which is 2 modulo 26, so C.
    EXPECT_EQ(plain.tables[0].rows[1][25], QStringLiteral("C"));

    // K->7: K is shifted to G, which is written 7.
    const Aid numbers = aidFor(builtTables(), DecalageOptions{"-4", true});
    ASSERT_EQ(numbers.tables[0].rows.size(), 3u);
    EXPECT_EQ(numbers.tables[0].labels[2], QStringLiteral("Nombre"));
    EXPECT_EQ(numbers.tables[0].rows[1][10], QStringLiteral("G"));
    EXPECT_EQ(numbers.tables[0].rows[2][10], QStringLiteral("7"));
    // The digits are written as letters: their row too.
    ASSERT_EQ(numbers.tables.size(), 2u);
    // Column 8 holds the digit 8, as the row starts at 0. It stands for the eighth letter, H,
    // which a shift of -4 turns into D.
    EXPECT_EQ(numbers.tables[1].rows[0][8], QStringLiteral("8"));
    EXPECT_EQ(numbers.tables[1].rows[1][8], QStringLiteral("D"));
    EXPECT_EQ(plain.tables.size(), 1u);
}

// A pairs with Z and 0 with 9; the digits get a second table, present only when the option is on.
TEST(Aid, ReversedAlphabetShowsTheDigitsOnlyWhenTheyWereReversed) {
    const Aid letters = aidFor(builtTables(), InversOptions{false});
    ASSERT_EQ(letters.tables.size(), 1u);
    EXPECT_EQ(letters.tables[0].rows[1][0], QStringLiteral("Z"));
    const Aid withDigits = aidFor(builtTables(), InversOptions{true});
    ASSERT_EQ(withDigits.tables.size(), 2u);
    EXPECT_EQ(withDigits.tables[1].rows[0][0], QStringLiteral("0"));
    EXPECT_EQ(withDigits.tables[1].rows[1][0], QStringLiteral("9"));
}

// Reversal moves characters without replacing them, so there is no pair or table to show, only a
// sentence.
TEST(Aid, ReversedTextSaysHowToReadIt) {
    const Aid aid = aidFor(builtTables(), RenversOptions{});
    EXPECT_TRUE(aid.pairs.empty());
    EXPECT_TRUE(aid.tables.empty());
    EXPECT_TRUE(aid.sentence.contains(QStringLiteral("à l'envers")));
}

struct SolutionCase {
    const char* name;
    CodeOptions options;
    const char* message;
    const char* plain;
};

class Solution : public ::testing::TestWithParam<SolutionCase> {};

// What the solution shows depends on the code: outer spaces, case and accents survive only where
// that code keeps them.
TEST_P(Solution, IsTheMessageAsTheCodeReadIt) {
    EXPECT_EQ(plainAsCoded(builtTables(), GetParam().options, GetParam().message),
              GetParam().plain);
}

// Morse, binary and the numbers option give capitals, while the plain shift and the reversed
// alphabet fold accents but keep case. Reversed text keeps even its outer spaces and line break.
// In the decomposed row the t ends the escape \x81; a letter from a to f there would be read as
// part of it.
INSTANTIATE_TEST_SUITE_P(
    Sheet, Solution,
    ::testing::Values(
        SolutionCase{"MorseUpperCasesAndFolds", MorseOptions{}, "  Élève, là  ", "ELEVE, LA"},
        SolutionCase{"BinaryToo", BinaireOptions{}, "Zoé", "ZOE"},
        SolutionCase{"ShiftKeepsCase", DecalageOptions{"3", false}, " Été ", "Ete"},
        SolutionCase{"NumbersUpperCase", DecalageOptions{"3", true}, "Été 2", "ETE 2"},
        SolutionCase{"ReversedAlphabetFolds", InversOptions{}, "Ça", "Ca"},
        // e then U+0301: the codes compose the pair before they read it.
        SolutionCase{"DecomposedAccentFoldsLikeTheComposed", MorseOptions{}, "e\xCC\x81te", "ETE"},
        SolutionCase{"ReversedTextAsTyped", RenversOptions{}, " Élève\r\n", " Élève\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace talvirance::sheet
