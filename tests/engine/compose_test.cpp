/*
 * Checks composeAccents, which joins a letter and a following combining mark into one accented
 * character when the code page has it. The first tests call it directly, for its result and for
 * whether it copies the text. The last one goes through the Valider functions and the loss report,
 * which must give the same output for both spellings of a message.
 */
#include "engine/coding/pipelines.h"
#include "engine/report/lossreport.h"
#include "engine/text/compose.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>
#include <string>

namespace talvirance {
namespace {

using test::builtTables;
using test::TextCase;

// Copies the result into a string of its own while storage is still alive, since the result may
// point into it.
std::string composed(const std::string& text) {
    std::string storage;
    return std::string(composeAccents(text, storage));
}

TEST(ComposeAccents, ComposesALetterAndOneMarkOfTheCodePage) {
    // A pair is joined when exactly one mark follows a plain letter and the code page has the
    // result; otherwise its bytes pass unchanged. U+0370 is CD B0 in UTF-8, the code just after
    // the last combining mark, U+036F or CD AF, so the lead byte alone does not tell a mark.
    const TextCase cases[] = {
        {"acute and grave", "E\u0301le\u0300ve", "Élève"},
        {"every mark of the table", "a\u0300a\u0301a\u0302a\u0303a\u0308a\u030A", "àáâãäå"},
        {"cedilla and caron", "C\u0327a S\u030Cz\u030C", "Ça Šž"},
        {"tone marks are grave and acute", "a\u0340e\u0341", "àé"},
        {"diaeresis on y, both cases", "Y\u0308y\u0308", "Ÿÿ"},
        {"mark at the end", "cafe\u0301", "café"},
        {"no composed form in the code page", "e\u0304 c\u0301 n\u0300", "e\u0304 c\u0301 n\u0300"},
        {"two marks left as they are", "e\u0301\u0301 A\u0302\u0301",
         "e\u0301\u0301 A\u0302\u0301"},
        {"mark on a composed letter", "é\u0301", "é\u0301"},
        {"mark with nothing before", "\u0301e", "\u0301e"},
        {"mark after a digit or a space", "1\u0301 \u0301", "1\u0301 \u0301"},
        {"other marks pass", "e\u20D7 e\u1DC0", "e\u20D7 e\u1DC0"},
        {"Greek of the same lead byte", "e\u0370", "e\u0370"},
        {"truncated mark", "e\xCC", "e\xCC"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(composed(c.input), c.expected);
    }
}

TEST(ComposeAccents, LeavesATextWithoutMarksWhereItIs) {
    const std::string text = "Élève à l'école ✓";
    std::string storage;
    // Equal pointers, not just equal texts, show that nothing was copied into storage.
    EXPECT_EQ(composeAccents(text, storage).data(), text.data());
}

// Long texts are looked through in blocks: a mark is found wherever it stands, and bytes
// one off its lead (CB, CE) are no marks.
TEST(ComposeAccents, FindsAMarkAnywhereInALongText) {
    // The x before and the y after add up to 139, so the length stays the same while the mark
    // moves one byte at a time, from the start of the text to its very end.
    for (std::size_t at = 0; at < 140; ++at) {
        SCOPED_TRACE(at);
        const std::string before(at, 'x');
        const std::string after(139 - at, 'y');
        EXPECT_EQ(composed(before + "e\u0301" + after), before + "é" + after);
        // U+036F is a mark with no composed form here, so the search meets it and must still give
        // back the same bytes.
        EXPECT_EQ(composed(before + "e\u036F" + after), before + "e\u036F" + after);
        const std::string others = before + "\u02FF\u0380" + after;
        std::string storage;
        EXPECT_EQ(composeAccents(others, storage).data(), others.data());
    }
}

// Every code, and its report, reads a decomposed message as the composed one.
TEST(ComposeAccents, ComesBeforeEveryCode) {
    // The message has no digits, because ValiderBinaire would refuse them and two empty texts
    // would compare equal.
    const std::string decomposed = "E\u0301te\u0301 c\u0327a\u0300 Noe\u0308l";
    const std::string plain = "Été çà Noël";
    const CodeOptions codes[] = {MorseOptions{}, DecalageOptions{"3", true}, InversOptions{},
                                 RenversOptions{}, BinaireOptions{}};
    for (const CodeOptions& code : codes) {
        SCOPED_TRACE(code.index());
        const auto run = [&](const std::string& message) {
            // The case numbers are the positions of the alternatives in CodeOptions and must
            // follow any change of their order. ValiderRenvers takes the message alone, so case 3
            // reads no options.
            switch (code.index()) {
            case 0:
                return ValiderMorse(builtTables(), message, std::get<0>(code)).text;
            case 1:
                return ValiderDecalage(builtTables(), message, std::get<1>(code)).text;
            case 2:
                return ValiderInvers(builtTables(), message, std::get<2>(code)).text;
            case 3:
                return ValiderRenvers(message).text;
            default:
                return ValiderBinaire(builtTables(), message, std::get<4>(code)).text;
            }
        };
        EXPECT_EQ(run(decomposed), run(plain));
        // The report gets the decomposed message as it is, so it has to compose by itself;
        // otherwise the loose marks could show up as losses.
        EXPECT_EQ(lossReportText(reportLosses(builtTables(), code, decomposed)),
                  lossReportText(reportLosses(builtTables(), code, plain)));
    }
}

} // namespace
} // namespace talvirance
