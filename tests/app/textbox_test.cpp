// The message box's Change event and text, and the line-break conversions.
#include "app/linebreaks.h"
#include "app/textbox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace talvirance {
namespace {

TEST(TextBox, RaisesChangeForEachWriteThatChangesTheTextAndForNoOther) {
    TextBox box;
    QSignalSpy changes(&box, &TextBox::Change);
    // The box is already empty, so writing an empty text is no change.
    box.setText(QString());
    EXPECT_EQ(changes.count(), 0);
    box.setText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(changes.count(), 1);
    // Inside the box a break is a single line feed, while text() gives it back as CR LF. Comparing
    // the two forms directly would make the repeated write below look like a change.
    EXPECT_EQ(box.toPlainText(), QStringLiteral("a\nb"));
    box.setText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(changes.count(), 1);
    QTest::keyClicks(&box, QStringLiteral("x"));
    EXPECT_EQ(changes.count(), 2);
    // A text read from the box and written back must not count as a change, or a handler that does
    // so would set itself off again.
    box.setText(box.text());
    EXPECT_EQ(changes.count(), 2);
}

TEST(TextBox, AChangeHandlerReadsTheNewText) {
    TextBox box;
    QString seen;
    // Reads the box while the signal is being handled, so the new text must be in place before
    // Change is raised, for writes and for typed keys alike.
    QObject::connect(&box, &TextBox::Change, [&] { seen = box.text(); });
    box.setText(QStringLiteral("un\r\ndeux"));
    EXPECT_EQ(seen, QStringLiteral("un\r\ndeux"));
    box.moveCursor(QTextCursor::End);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(seen, QStringLiteral("un\r\ndeux\r\n"));
}

// Qt's box has no carriage return: each kind of line break must still come back as it was
// given, through the user's edits around it, while typed ones are CR LF.
TEST(TextBox, KeepsEachLineBreakAsGivenThroughEdits) {
    TextBox box;
    const QString written = QStringLiteral("a\rb\u00A0c\n\rd\u2028e\u2029f");
    box.setText(written);
    EXPECT_EQ(box.text(), written);
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, QStringLiteral("g"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), written + QStringLiteral("g\r\n"));
    // Enter in the middle of a line ends before a given break; Delete takes the break after.
    box.moveCursor(QTextCursor::Start);
    box.moveCursor(QTextCursor::Right);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("a\r\nb\u00A0c\n\rd\u2028e\u2029fg\r\n"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("a\u00A0c\n\rd\u2028e\u2029fg\r\n"));
}

// A paste brings its own breaks, into the box or, when large, into the large view, with the
// text around it unchanged.
TEST(TextBox, PastedLineBreaksStayAsTheyCame) {
    TextBox box;
    box.setText(QStringLiteral("<\r>"));
    box.moveCursor(QTextCursor::End);
    box.moveCursor(QTextCursor::Left);
    QGuiApplication::clipboard()->setText(QStringLiteral("A\r\r\nB\n\rC\nD\u2028E"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("<\rA\r\r\nB\n\rC\r\nD\u2028E>"));
    const QString large(2'000'000, u'x');
    QGuiApplication::clipboard()->setText(large);
    box.paste();
    ASSERT_TRUE(box.showsLargeText());
    EXPECT_EQ(box.text(), QStringLiteral("<\rA\r\r\nB\n\rC\r\nD\u2028E") + large + u'>');
}

// A separator that a keyboard gives is a new line; a pasted one stays (above).
TEST(TextBox, TypedSeparatorsBecomeLineBreaks) {
    TextBox box;
    QTest::keyClicks(&box, QStringLiteral("a"));
    for (const QChar separator : {QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(separator), {});
    QTest::keyClicks(&box, QStringLiteral("b"));
    EXPECT_EQ(box.text(), QStringLiteral("a\r\n\r\nb"));
}

TEST(TextBox, PastesComposedText) {
    TextBox box;
    // The first é is an e followed by a combining accent, the second a single character. Both must
    // come out as the single one, so that equal letters compare equal.
    QGuiApplication::clipboard()->setText(QStringLiteral("e\u0301t\u00E9\r\nfin"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("\u00E9t\u00E9\r\nfin"));
}

// `convert` is a plain function pointer, so a case can name a function or give a lambda that
// captures nothing.
struct LineBreakCase {
    const char* name;
    QString (*convert)(QString);
    const char* in;
    const char* out;
};

class LineBreaks : public ::testing::TestWithParam<LineBreakCase> {};

TEST_P(LineBreaks, Convert) {
    const LineBreakCase& c = GetParam();
    EXPECT_EQ(c.convert(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    ::testing::Values(LineBreakCase{"CrLfFromLoneLfOnly", withCrLf, "\na\r\nb\rc\nd\n\re\r\r\n\n",
                                    "\r\na\r\nb\rc\r\nd\n\re\r\r\n\r\n"},
                      LineBreakCase{"CrLfWithoutBreaks", withCrLf, "abc", "abc"},
                      LineBreakCase{"UnicodeSeparatorsStay", withCrLf, "a\u2028b\u2029c",
                                    "a\u2028b\u2029c"},
                      LineBreakCase{"LfFromCrLf", withLf, "a\r\nb\r\n", "a\nb\n"},
                      LineBreakCase{"FromOutsideComposes", [](QString t) { return fromOutside(t); },
                                    "Cle\xCC\x81\n", "Cl\xC3\xA9\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace talvirance
