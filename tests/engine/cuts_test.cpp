// Wherever lastCodingCut and firstCodingCut cut a message, its pieces code as the whole: on
// texts rich in combining marks, among them letters that compose into characters without an
// entry (z and U+030C into ž, y and U+0308 into ÿ) before runs of separators.

#include "engine/coding/cuts.h"
#include "engine/coding/pipelines.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace talvirance {
namespace {

using test::builtTables;

const std::vector<CodeOptions> kCodes = {
    MorseOptions{},
    MorseOptions{true, true},
    BinaireOptions{},
    BinaireOptions{true, true},
    DecalageOptions{"3", true},
    DecalageOptions{"-4", false},
    InversOptions{true},
    RenversOptions{},
};

// Letters, marks (some composing, some not, some in pairs) and separators, mixed at random.
std::string markedText(unsigned seed) {
    static const std::vector<std::string> parts = {
        "z",      "s",      "y",      "Y",      "Z",
        "S",      "D",      "e",      "a",      "\u030c",
        "\u0308", "\u0301", "\u0327", "\u0341", "\u0300\u0308",
        ". ",     "! ",     "? ",     " ",      "\\",
        "\r\n",   "é",      "ž",      "\u20d7"};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < 300)
        text += parts[random() % parts.size()];
    return text;
}

std::string codeOf(const CodeOptions& code, std::string_view text) {
    return Valider(builtTables(), code, text).text;
}

// Every place where either function cuts `text` or one of its ends.
std::set<std::size_t> cutsOf(std::string_view text) {
    std::set<std::size_t> cuts;
    for (std::size_t end = 0; end <= text.size(); ++end)
        if (const std::size_t cut = lastCodingCut(text.substr(0, end)); cut != 0)
            cuts.insert(cut);
    for (std::size_t start = 0; start < text.size(); ++start)
        if (const std::size_t cut = firstCodingCut(text.substr(start)); cut != 0)
            cuts.insert(start + cut);
    return cuts;
}

TEST(CodingCuts, PiecesCodeAsTheWholeWhereverTheyAreCut) {
    std::vector<std::string> texts = {
        "Dz\u030c. 7",
        "Ds\u030c!  ! Ay\u0308 . . Zz\u030c, Ey\u0308? ?",
        "ete\u0301 ; cafe\u0301\u0308 . E\u0341T Noe\u0308l",
    };
    for (unsigned seed = 1; seed <= 20; ++seed)
        texts.push_back(markedText(seed));
    std::size_t checked = 0;
    for (const std::string& text : texts) {
        const std::set<std::size_t> cuts = cutsOf(text);
        checked += cuts.size();
        for (const CodeOptions& code : kCodes) {
            const PipelineResult whole = Valider(builtTables(), code, text);
            if (whole.refused())
                continue;
            for (const std::size_t cut : cuts) {
                const std::string_view first = std::string_view(text).substr(0, cut);
                const std::string_view second = std::string_view(text).substr(cut);
                const std::string joined = std::holds_alternative<RenversOptions>(code)
                                               ? codeOf(code, second) + codeOf(code, first)
                                               : codeOf(code, first) + codeOf(code, second);
                EXPECT_EQ(joined, whole.text)
                    << "code " << code.index() << ", « " << text << " » cut at " << cut;
            }
        }
    }
    // Cuts are still found in such texts.
    EXPECT_GT(checked, 200u);
}

// A cut reads the byte after the letter it stands before: at the end of what is known, there
// is none yet.
TEST(CodingCuts, NoneBeforeALetterWhoseNextByteIsUnknownOrAMark) {
    EXPECT_EQ(lastCodingCut("Dz"), 0u);
    EXPECT_EQ(firstCodingCut("Dz"), 0u);
    EXPECT_EQ(lastCodingCut("Dz\xcc\x8c"), 0u);
    EXPECT_EQ(lastCodingCut("Dz."), 1u);
    EXPECT_EQ(firstCodingCut("abcd"), 1u);
    EXPECT_EQ(lastCodingCut("abcd"), 2u);
}

} // namespace
} // namespace talvirance
