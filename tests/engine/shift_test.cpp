/*
 * Checks the shift coding from its arithmetic up to the full pipeline. Reste brings a shift into 0
 * to 25, ConvDecal moves letters by it, and ConvNombres writes letters as ranks separated by
 * backslashes. ValiderDecalage is then run on whole messages, with the shift given as text and a
 * flag asking for numbers.
 */
#include "engine/coding/pipelines.h"
#include "engine/coding/shift.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>

namespace talvirance {
namespace {

using test::builtTables;
using test::TextCase;

TEST(Reste, IsNonNegativeRemainder) {
    struct Case {
        std::int16_t oper1;
        std::int16_t expected;
    };
    // The C++ remainder takes the sign of the dividend, so -30 % 26 is -4 and needs 26 added to
    // give 22. At the ends of the 16-bit range, 32767 is 1260 * 26 + 7 and -32768 is -1261 * 26 +
    // 18.
    const Case cases[] = {{30, 4},  {-30, 22}, {26, 0},    {-26, 0},    {0, 0},
                          {-1, 25}, {25, 25},  {32767, 7}, {-32768, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oper1);
        EXPECT_EQ(Reste(c.oper1, 26), c.expected);
    }
    // A zero divisor gives 0 instead of reaching a division by zero.
    EXPECT_EQ(Reste(5, 0), 0);
}

TEST(ConvDecal, ShiftsLettersCyclically) {
    struct Case {
        const char* name;
        std::string input;
        std::int16_t decal;
        std::string expected;
    };
    // Only unaccented letters move, and each keeps its case. Accents and outer spaces stay as they
    // are, unlike in ValiderDecalage below, which folds and trims the message.
    const Case cases[] = {
        {"punctuation kept", "Hello, World!", 3, "Khoor, Zruog!"},
        {"zero", "Abc xyz", 0, "Abc xyz"},
        {"twenty-six", "Abc xyz", 26, "Abc xyz"},
        {"minus twenty-six", "Abc xyz", -26, "Abc xyz"},
        {"wraps forward", "Zz", 27, "Aa"},
        {"wraps backward", "Aa", -1, "Zz"},
        {"accented letter unchanged", "é", 5, "é"},
        {"largest shift acts as 7", "Aa", 32767, "Hh"},
        {"smallest shift acts as 18", "Aa", -32768, "Ss"},
        {"nothing trimmed", "  a\\1  ", 1, "  b\\1  "},
        {"outside the code page and invalid bytes kept",
         "✓\xff"
         "a",
         1,
         "✓\xff"
         "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvDecal(c.input, c.decal), c.expected);
    }
}

TEST(ConvNombres, WritesRanksDigitsAndSeparators) {
    // Each letter or digit is followed by one backslash, a space adds one and a sentence end adds
    // two. "A.  B" would thus put 1 + 2 + 2 = 5 after the 1, cut to 3. Digits turn into letters,
    // with 1 as A and 0 as J.
    const TextCase cases[] = {
        {"words and sentence", "AB CD.", R"(1\2\\3\4\\\)"},
        {"upper-cased, comma dropped", "a, b", R"(1\\2\)"},
        {"carriage return dropped, line feed ends a sentence", "AB\r\nCD", R"(1\2\\\3\4\)"},
        {"five backslashes cut to three", "A.  B", R"(1\\\2\)"},
        {"digits become letters", "2004", R"(B\J\J\D\)"},
        {"cedilla and question mark", "Ça va ?", R"(3\1\\22\1\\\)"},
        {"empty", "", ""},
        {"spaces only", "   ", ""},
        {"small accented letter", "é", R"(5\)"},
        {"letters without entry dropped",
         "Æÿ✓\xff"
         "Z",
         R"(26\)"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvNombres(builtTables(), c.input), c.expected);
    }
}

TEST(ValiderDecalage, CodesAndDecodes) {
    struct Case {
        const char* name;
        std::string message;
        const char* shift;
        bool numbers;
        std::string expected;
    };
    // With numbers, ranks wrap within 1 to 26: in "Le chat." shifted by -1, L goes from 12 to 11
    // and A from 1 to 26. Digits of the message are taken one by one as letters, so 10 is A then
    // J, and a shift of 4 gives E and N.
    const Case cases[] = {
        {"shift only", "Bonjour", "10", false, "Lyxtyeb"},
        {"shift 3", "abc", "3", false, "def"},
        {"spaces around the shift", "abc", " 3 ", false, "def"},
        {"message folded and trimmed", "  Été  ", "1", false, "Fuf"},
        {"numbers", "Le chat.", "-1", true, R"(11\4\\2\7\26\19\\\)"},
        {"key K->7", "K", "-4", true, R"(7\)"},
        {"decoding", R"(7\8\9\)", "4", true, R"(K\L\M\)"},
        {"decoding two digits", R"(10\)", "4", true, R"(E\N\)"},
        {"digit of the message", "8", "-4", true, R"(D\)"},
        {"shift rounded half to even", "a", "2,5", false, "c"},
        {"smallest shift", "a", "-32768", false, "s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PipelineResult result =
            ValiderDecalage(builtTables(), c.message, {c.shift, c.numbers});
        EXPECT_FALSE(result.refused());
        EXPECT_EQ(result.text, c.expected);
    }
}

TEST(ValiderDecalage, RefusesAShiftThatIsNoSixteenBitNumber) {
    // 32768 and -32769 lie one step outside the 16-bit range on either side; -32768 itself is
    // accepted above.
    for (const char* shift :
         {"abc", "", "   ", "1e3", "32767.5", "32768", "-32769", "99999999999999999999999999"}) {
        SCOPED_TRACE(shift);
        const PipelineResult result = ValiderDecalage(builtTables(), "abc", {shift, true});
        // refusal is dereferenced next, so it must be present.
        ASSERT_TRUE(result.refused());
        EXPECT_EQ(result.refusal->message, "Décalage incorrect !!");
        EXPECT_EQ(result.refusal->icon, RefusalIcon::Information);
        EXPECT_EQ(result.text, "");
    }
}

} // namespace
} // namespace talvirance
