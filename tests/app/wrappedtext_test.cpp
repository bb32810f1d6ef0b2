// How a large text is cut into display lines, and how its lines follow edits.
#include "app/wrappedtext.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace talvirance {
namespace {

// Every character one pixel wide, so that widths count characters.
WrappedText onePixelLines(const QString& text, qreal width) {
    // The measuring function gives 1 for whatever it is asked, so a width of 5 holds five
    // characters and the results do not depend on a font.
    WrappedText lines(CharAdvances([](const QString&) { return 1.0; }));
    lines.setWidth(width);
    lines.setText(text);
    return lines;
}

std::vector<QString> linesOf(WrappedText& lines) {
    // Lines are cut only as far as the text has been indexed; without this, lineCount() could
    // leave out the end of the text. It is also why `lines` is not const.
    lines.indexTo(lines.text().size());
    std::vector<QString> result;
    for (int line = 0; line < lines.lineCount(); ++line) {
        // A line runs up to the start of the next and so keeps its own break; the last one runs to
        // the end of the text.
        const qsizetype end =
            line + 1 < lines.lineCount() ? lines.lineStart(line + 1) : lines.text().size();
        result.push_back(lines.text().mid(lines.lineStart(line), end - lines.lineStart(line)));
    }
    return result;
}

struct CutCase {
    const char* name;
    const char* text;
    qreal width;
    std::vector<const char*> lines;
};

class Cutting : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cutting, CutsTheTextIntoTheseLines) {
    WrappedText lines = onePixelLines(QString::fromUtf8(GetParam().text), GetParam().width);
    std::vector<QString> expected;
    for (const char* line : GetParam().lines)
        expected.push_back(QString::fromUtf8(line));
    EXPECT_EQ(linesOf(lines), expected);
    EXPECT_TRUE(lines.complete());
}

// In the first case five characters fit, ".-\-.", and the cut goes back to just after the
// backslash: ".-\". From there "-..\." is cut to "-..\", and ".\" is left. A space may hang past
// the edge, so "ab " fits a width of 2. Below one character's width each line still takes one, or
// the cutting would never advance.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cutting,
    ::testing::Values(
        CutCase{"AfterTheLastGroupSeparatorThatFits", ".-\\-..\\.\\", 5, {".-\\", "-..\\", ".\\"}},
        CutCase{"BeforeTheFirstCharacterThatDoesNotFit", "abcdefgh", 3, {"abc", "def", "gh"}},
        CutCase{"AtEachKindOfLineBreakOnce", "a\r\nb\rc\nd", 10, {"a\r\n", "b\r", "c\n", "d"}},
        CutCase{"IntoAnEmptyLastLineAfterAFinalBreak", "a\r\n", 10, {"a\r\n", ""}},
        CutCase{"IntoOneEmptyLineWhenEmpty", "", 10, {""}},
        CutCase{"WithSpacesHangingPastTheEdge", "ab cd", 2, {"ab ", "cd"}},
        CutCase{"WithAtLeastOneCharacterPerLine", "abc", 0.5, {"a", "b", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WrappedText, MovesOverACrLfAndASurrogatePairAsOneCharacter) {
    // The positions are a 0, CR 1, LF 2, the two halves of the emoji 3 and 4, b 5 and the end 6.
    // Positions 2 and 4 lie inside a pair and snap back to its start; moves at either end of the
    // text stay where they are.
    const WrappedText lines = onePixelLines(QStringLiteral("a\r\n\U0001F600b"), 10);
    EXPECT_EQ(lines.next(1), 3);
    EXPECT_EQ(lines.previous(3), 1);
    EXPECT_EQ(lines.snapped(2), 1);
    EXPECT_EQ(lines.next(3), 5);
    EXPECT_EQ(lines.previous(5), 3);
    EXPECT_EQ(lines.snapped(4), 3);
    EXPECT_EQ(lines.next(6), 6);
    EXPECT_EQ(lines.previous(0), 0);
}

// After any edit, partly indexed or not, the lines are those of the new text cut afresh.
TEST(WrappedText, EditsLeaveTheLinesOfTheNewTextCutAfresh) {
    // A fixed seed gives the same texts and edits on every run, so the round named in a failure
    // can be replayed.
    std::mt19937 random(8);
    // Nearly all separators and breaks, to make cuts frequent. CR and LF are drawn separately, so
    // an edit can split a pair or join two halves into one.
    const QString alphabet = QStringLiteral(".-\\ a\r\n");
    const auto randomText = [&](int size) {
        QString text;
        for (int i = 0; i < size; ++i)
            text += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
        return text;
    };
    for (int round = 0; round < 400; ++round) {
        const qreal width = 1 + random() % 12;
        WrappedText lines = onePixelLines(randomText(static_cast<int>(random() % 200)), width);
        if (random() % 2)
            lines.indexMore(static_cast<qsizetype>(random() % 100));
        else
            lines.indexTo(lines.text().size());
        for (int edit = 0; edit < 5; ++edit) {
            // The + 1 allows an edit at the very end and keeps the modulus above zero when the
            // text is empty.
            const qsizetype position =
                static_cast<qsizetype>(random() % static_cast<unsigned>(lines.text().size() + 1));
            // Cuts the removal short at the end of the text: with 3 characters after the position,
            // a draw of 11 removes 3.
            const qsizetype removed = std::min<qsizetype>(static_cast<qsizetype>(random() % 12),
                                                          lines.text().size() - position);
            lines.replace(position, removed, randomText(static_cast<int>(random() % 12)));
        }
        WrappedText fresh = onePixelLines(lines.text(), width);
        ASSERT_EQ(linesOf(lines), linesOf(fresh)) << "round " << round;
    }
}

} // namespace
} // namespace talvirance
