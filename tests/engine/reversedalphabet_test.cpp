/*
 * Checks the reversed alphabet, where a letter is swapped with the one as far from the other end,
 * and digits likewise when asked. ConvertInvers is tested on single cases and then applied twice,
 * which must give the same text as ConvertAccents. ValiderInvers is checked for passing its digits
 * option on.
 */
#include "engine/coding/accents.h"
#include "engine/coding/pipelines.h"
#include "engine/coding/reversedalphabet.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>

namespace talvirance {
namespace {

using test::builtTables;

TEST(ConvertInvers, MirrorsTheAlphabet) {
    struct Case {
        const char* name;
        std::string input;
        bool chiffres;
        std::string expected;
    };
    // Digits mirror around 9, so 1 becomes 8. "Été" loses its accents before the swap and gives
    // "Vgv", while characters that don't fold to a letter pass through unchanged, invalid bytes
    // included.
    const Case cases[] = {
        {"digits kept", "Abc 123 xyZ", false, "Zyx 123 cbA"},
        {"digits mirrored", "Abc 123 xyZ", true, "Zyx 876 cbA"},
        {"all digits", "0123456789", true, "9876543210"},
        {"folded first", "Été", false, "Vgv"},
        {"trimmed", "  MN  ", false, "NM"},
        {"unfolded letters and line breaks kept", "Æ\r\nß", true, "Æ\r\nß"},
        {"outside the code page and invalid bytes kept", "a✓\xff", false, "z✓\xff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvertInvers(builtTables(), c.input, c.chiffres), c.expected);
    }
}

// The swap undoes itself as long as both passes use the same digits option, so what remains is the
// folding and trimming done by the first pass.
TEST(ConvertInvers, TwiceGivesTheFoldedTrimmedText) {
    const std::string text = "  Où est Noël ? 2024, l’été\r\nœ✓\xff  ";
    for (const bool chiffres : {false, true}) {
        const std::string once = ConvertInvers(builtTables(), text, chiffres);
        EXPECT_EQ(ConvertInvers(builtTables(), once, chiffres),
                  ConvertAccents(builtTables(), text));
    }
}

TEST(ValiderInvers, ReadsTheDigitsOption) {
    EXPECT_EQ(ValiderInvers(builtTables(), "a1", {false}).text, "z1");
    EXPECT_EQ(ValiderInvers(builtTables(), "a1", {true}).text, "z8");
}

} // namespace
} // namespace talvirance
