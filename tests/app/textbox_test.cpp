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

TEST(TextBox, KeepsTheProgramsTextExactlyUntilTheUserEditsIt) {
    TextBox box;
    // Two characters that QPlainTextEdit does not give back as written: a lone carriage return
    // becomes a line break, and toPlainText() turns a no-break space into a plain one.
    const QString written = QStringLiteral("a\rb\u00A0c");
    box.setText(written);
    EXPECT_EQ(box.text(), written);
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, QStringLiteral("d"));
    // The box has no lone carriage return: it became a line break. The no-break space stays.
    EXPECT_EQ(box.text(), QStringLiteral("a\r\nb\u00A0cd"));
}

// The separators the box shows as line breaks reach the message as line breaks, whether they
// are typed or pasted.
TEST(TextBox, TypedOrPastedSeparatorsBecomeLineBreaks) {
    TextBox box;
    QTest::keyClicks(&box, QStringLiteral("a"));
    // No key stands for this separator, so the event carries it as text under an unknown key.
    QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(QChar::LineSeparator), {});
    QTest::keyClicks(&box, QStringLiteral("b"));
    EXPECT_EQ(box.text(), QStringLiteral("a\r\nb"));
    QGuiApplication::clipboard()->setText(QStringLiteral("c\u2029d"));
    // The caret is still after the b, so the pasted c joins that line and only the paragraph
    // separator starts a new one.
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("a\r\nbc\r\nd"));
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

// CR LF is one break, but "\n\r" is two, and so is "\r" before a line separator: each gives
// "\r\n\r\n". Converting to LF must not leave a carriage return behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    ::testing::Values(LineBreakCase{"CrLfFromEveryKind", withCrLf, "a\r\nb\rc\nd\n\re",
                                    "a\r\nb\r\nc\r\nd\r\n\r\ne"},
                      LineBreakCase{"CrLfWithoutBreaks", withCrLf, "abc", "abc"},
                      LineBreakCase{"CrLfFromUnicodeSeparators", withCrLf,
                                    "a\u2028b\u2029c\r\u2028d", "a\r\nb\r\nc\r\n\r\nd"},
                      LineBreakCase{"LfFromCrLf", withLf, "a\r\nb\r\n", "a\nb\n"},
                      LineBreakCase{"FromOutsideComposes", [](QString t) { return fromOutside(t); },
                                    "Cle\xCC\x81\n", "Cl\xC3\xA9\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace talvirance
