#include "engine/coding/reversedtext.h"
#include "engine/text/graphemes.h"
#include "engine/text/utf8sequence.h"
#include "engine/text/windows1252.h"
#include "tests/engine/built_tables.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace talvirance {
namespace {

using test::TextCase;

// Unicode's own cases: "÷ 0020 × 0308 ÷ 1F1E6 ÷", ÷ a break and × none, between code points.
TEST(ClustersBackward, SplitsUnicodesTestCases) {
    std::ifstream cases(TALVIRANCE_UNICODE_DIR "/auxiliary/GraphemeBreakTest.txt");
    if (!cases)
        GTEST_SKIP() << "no GraphemeBreakTest.txt under " TALVIRANCE_UNICODE_DIR
                        " (Debian package unicode-data)";
    std::size_t checked = 0;
    for (std::string line; std::getline(cases, line);) {
        std::istringstream fields(line.substr(0, line.find('#')));
        std::string text;
        std::set<std::size_t> expected;
        for (std::string field; fields >> field;) {
            if (field == "÷")
                expected.insert(text.size());
            else if (field != "×")
                text += utf8Of(static_cast<char32_t>(std::stoul(field, nullptr, 16)));
        }
        if (text.empty())
            continue;
        std::set<std::size_t> found = {text.size()};
        ClustersBackward clusters(text);
        for (std::size_t end = text.size(); end > 0;) {
            end = clusters.startBefore(end);
            found.insert(end);
        }
        EXPECT_EQ(found, expected) << line;
        ++checked;
    }
    EXPECT_GT(checked, 500u);
}

TEST(ConvertRenvers, KeepsEachUserPerceivedCharacterWhole) {
    const TextCase cases[] = {
        {"flags", "🇫🇷🇩🇪", "🇩🇪🇫🇷"},
        {"odd indicator left alone", "🇫🇷🇩", "🇩🇫🇷"},
        {"skin tone", "a👍🏽b", "b👍🏽a"},
        {"family joined by zero-width joiners", "👨‍👩‍👧!", "!👨‍👩‍👧"},
        {"joiner stays with what it follows", "a‍b", "ba‍"},
        {"combining accent the code page lacks", "xe\u0304y", "ye\u0304x"},
        {"Hangul jamo", "\u1100\u1161\u11A8a", "a\u1100\u1161\u11A8"},
        {"prepended sign", "\u0600ab", "b\u0600a"},
        {"mark after a line break stays after it", "a\n\u0301b", "b\u0301\na"},
        {"invalid byte before a mark", "a\x80\u0301", "\x80\u0301a"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvertRenvers(c.input), c.expected);
    }
}

// Clusters longer than the blocks the output is written in, and a long run of indicators.
TEST(ConvertRenvers, WritesLongClustersWhole) {
    std::string marks;
    for (int i = 0; i < 10000; ++i)
        marks += "\u0301";
    // Appended rather than joined with + on a temporary: g++ 12 warns falsely (-Wrestrict)
    // on a literal added in front of a temporary string.
    const std::string cluster = std::string("a").append(marks);
    EXPECT_EQ(ConvertRenvers(std::string("x").append(cluster).append("y")),
              std::string("y").append(cluster).append("x"));

    std::string flags;
    std::string reversed;
    for (int i = 0; i < 50000; ++i) {
        flags += "🇫🇷";
        reversed += "🇫🇷";
    }
    EXPECT_EQ(ConvertRenvers(flags + "🇩"), "🇩" + reversed);
}

// No character of the code page joins its neighbours, but CR and LF: the reversal of text of
// the code page is that of its characters.
TEST(ConvertRenvers, ReversesTextOfTheCodePageCharacterByCharacter) {
    std::vector<std::string> characters;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            if (!(a == '\r' && b == '\n'))
                for (const int code : {a, b, int{'|'}})
                    characters.push_back(utf8OfCode(static_cast<std::uint8_t>(code)));
    std::string text;
    std::string expected;
    for (const std::string& c : characters)
        text += c;
    for (auto c = characters.rbegin(); c != characters.rend(); ++c)
        expected += *c;
    EXPECT_EQ(ConvertRenvers(text), expected);
}

} // namespace
} // namespace talvirance
