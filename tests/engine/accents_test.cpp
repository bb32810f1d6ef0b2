/*
 * Feeds ConvertAccents UTF-8 texts with the shared code tables and compares the whole result, so a
 * wrong fold and a wrong trim both show.
 */
#include "engine/coding/accents.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>

namespace talvirance {
namespace {

using test::builtTables;
using test::TextCase;

TEST(ConvertAccents, FoldsAccentedLettersAndTrimsSpacesOnly) {
    // Trimming takes the space alone: in the tab row the outer spaces go and the tabs stop it. The
    // expected text of the last row is split after \xff because e is a hex digit and would
    // otherwise join the escape.
    const TextCase cases[] = {
        {"inner spaces and apostrophe stay", "  Élève à l'école  ", "Eleve a l'ecole"},
        {"capital keeps its case", "É", "E"},
        {"small letter keeps its case", "é", "e"},
        {"oe ligature unchanged", "ŒUVRE", "ŒUVRE"},
        {"letters without entry unchanged", "Æßÿæ", "Æßÿæ"},
        {"y acute folds", "ý", "y"},
        {"every folded small letter", "àáâãäåçèéêëìíîïñòóôõöùúûüý", "aaaaaaceeeeiiiinooooouuuuy"},
        {"every folded capital", "ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ", "AAAAAACEEEEIIIINOOOOOUUUUY"},
        {"empty", "", ""},
        {"spaces only", "    ", ""},
        {"line breaks at the ends stay", "\r\nà\r\n", "\r\na\r\n"},
        {"tabs at the ends stay", " \tà\t ", "\ta\t"},
        {"digits and punctuation", "0123456789 !?.,;:-\\", "0123456789 !?.,;:-\\"},
        {"outside the code page passes", " ✓é€ ", "✓e€"},
        {"invalid bytes pass",
         "\xff"
         "é\xc3",
         "\xff"
         "e\xc3"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvertAccents(builtTables(), c.input), c.expected);
    }
}

} // namespace
} // namespace talvirance
