// The window with messages too large for Qt's own box: shown, edited and copied
// exactly; coded off the user-interface thread without taking a second press or
// a change of view meanwhile; read back by the decoding dialog the same way. And
// the Tab key, which leaves the message box at any size.
#include "app/decodingdialog.h"
#include "app/largetextview.h"
#include "app/linebreaks.h"
#include "app/longwork.h"
#include "app/textbox.h"
#include "engine/coding/pipelines.h"
#include "engine/reading/decoding.h"
#include "form1_testing.h"
#include "tabstrip/ctltab_testing.h"

#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace talvirance {
namespace {

// A message that the window codes on a thread, of short lines without digits, which the
// binary code refuses.
QString largeMessage() {
    return QStringLiteral("Rendez-vous au local a midi\r\n").repeated(10'000);
}

std::string coded(const CodeOptions& options, const QString& message) {
    static const CodeTables tables = CodeTables::built();
    return Valider(tables, options, message.toStdString()).text;
}

class LargeMessage : public testing::Form1Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QGuiApplication::clipboard()->setText(largeMessage());
        item("MnuColler")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.working(); }));
        ASSERT_EQ(window.MessACoder(), largeMessage());
    }
    TextBox* box() const { return control<TextBox>(QStringLiteral("TxtCode")); }
    LargeTextView* view() const { return box()->largeView(); }
    void validate(int code) {
        QTest::mouseClick(cmdValid(code), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.working(); }));
    }
};

TEST_F(LargeMessage, ShowsTheCodedTextPaintedAndExactlyAsStored) {
    validate(0);
    const QString expected = QString::fromStdString(coded(MorseOptions{}, largeMessage()));
    EXPECT_EQ(window.MessCode(), expected);
    EXPECT_FALSE(window.EnModeACoder());
    ASSERT_TRUE(box()->showsLargeText());
    EXPECT_EQ(box()->text(), expected);

    // The one line of code is wrapped into many, each drawn with its dots and dashes.
    QTest::qWait(50);
    EXPECT_GT(view()->lineCount(), 100);
    const QImage image = view()->viewport()->grab().toImage();
    const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
    int inked = 0;
    for (int y = 0; y < std::min(image.height(), 40); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != background;
    EXPECT_GT(inked, 200);
}

TEST_F(LargeMessage, EditsAtTheClickAndCopiesWhatIsStored) {
    validate(4);
    QWidget* surface = view()->viewport();
    // Before the first character of the second display line.
    const int secondLine = surface->fontMetrics().lineSpacing() * 3 / 2;
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(1, secondLine));
    const qsizetype at = view()->cursorPosition();
    EXPECT_GT(at, 0);
    QString expected = window.MessCode();
    QTest::keyClick(view(), Qt::Key_X);
    expected.insert(at, QLatin1Char('x'));
    EXPECT_EQ(window.MessCode(), expected);

    QTest::keyClick(view(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), withPlatformLineBreaks(expected));
    item("MnuCopier")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.working(); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), withPlatformLineBreaks(expected));
}

TEST_F(LargeMessage, TakesNoSecondPressNorViewChangeWhileCoding) {
    QTest::mouseClick(cmdValid(0), Qt::LeftButton);
    ASSERT_TRUE(window.working());
    // A second press, by the mouse or otherwise, and a click on the other message tab.
    QTest::mouseClick(cmdValid(4), Qt::LeftButton);
    cmdValid(3)->click();
    QTest::mouseClick(tabMess, Qt::LeftButton, {},
                      QPoint(ctlTabTesting::tabLeft(*tabMess, 1).toInt() + 5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.working(); }));
    EXPECT_EQ(window.MessCode(), QString::fromStdString(coded(MorseOptions{}, largeMessage())));
    EXPECT_EQ(window.MessACoder(), largeMessage());
    EXPECT_FALSE(window.EnModeACoder());
    EXPECT_EQ(tabMess->TabSelected(), 2);
    EXPECT_TRUE(item("MnuMessCode")->isChecked());
}

TEST_F(LargeMessage, PasteIntoTheSmallBoxMovesTheWholeTextToTheLargeView) {
    item("MnuNouveau")->trigger();
    type(QStringLiteral("ab"));
    txtCode->moveCursor(QTextCursor::Left);
    QGuiApplication::clipboard()->setText(QString(QStringLiteral("-\\")).repeated(20'000));
    txtCode->paste();
    ASSERT_TRUE(box()->showsLargeText());
    EXPECT_EQ(window.MessACoder(), QLatin1Char('a') +
                                       QString(QStringLiteral("-\\")).repeated(20'000) +
                                       QLatin1Char('b'));
    EXPECT_EQ(view()->cursorPosition(), 40'001);
}

TEST(LargeTextBox, TakesBackEditsAndMakesThemAgain) {
    TextBox box;
    const QString text = QStringLiteral("ab ").repeated(10'000);
    box.setText(text);
    ASSERT_TRUE(box.showsLargeText());
    LargeTextView* view = box.largeView();
    view->setCursorPosition(3);
    QTest::keyClick(view, Qt::Key_X);
    QTest::keyClick(view, Qt::Key_Backspace);
    QTest::keyClick(view, Qt::Key_Backspace);
    // Compared whole, not printed: the texts are long.
    EXPECT_TRUE(box.text() == text.left(2) + text.mid(3));
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(box.text() == text);
    EXPECT_EQ(view->cursorPosition(), 3);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(box.text() == QStringLiteral("ab x") + text.mid(3));
}

// A line separator typed into a large message reaches it as a line break, as in the small box.
TEST(LargeTextBox, TypedSeparatorsBecomeLineBreaks) {
    TextBox box;
    const QString text = QStringLiteral("ab ").repeated(10'000);
    box.setText(text);
    ASSERT_TRUE(box.showsLargeText());
    LargeTextView* view = box.largeView();
    view->setCursorPosition(3);
    QTest::sendKeyEvent(QTest::Click, view, Qt::Key_unknown, QString(QChar::LineSeparator), {});
    EXPECT_TRUE(box.text() == text.left(3) + QStringLiteral("\r\n") + text.mid(3));
}

// A code shown read-only (decoded text, Morse, a recording read) keeps its caret and selection
// under the keys that would delete.
TEST(LargeTextBox, ReadOnlyIgnoresBackspaceAndDelete) {
    TextBox box;
    box.setReadOnly(true);
    const QString text = QStringLiteral("-.-/").repeated(10'000);
    box.setText(text);
    ASSERT_TRUE(box.showsLargeText());
    LargeTextView* view = box.largeView();
    view->setCursorPosition(5);
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        QTest::keyClick(view, key);
        EXPECT_EQ(view->cursorPosition(), 5);
        EXPECT_TRUE(view->selectedText().isEmpty()) << view->selectedText().size();
    }
    EXPECT_TRUE(box.text() == text);
}

struct TabCase {
    const char* name;
    bool large;
};

class TabKey : public LargeMessage, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabKey, MovesTheFocusOnAndCtrlTabTypesATab) {
    item("MnuNouveau")->trigger();
    if (!GetParam().large) {
        type(QStringLiteral("court"));
    } else {
        // One line longer than the box lays out at once.
        QGuiApplication::clipboard()->setText(QStringLiteral("ab ").repeated(10'000));
        item("MnuColler")->trigger();
    }
    ASSERT_EQ(box()->showsLargeText(), GetParam().large);
    window.activateWindow();
    txtCode->setFocus();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused == txtCode || focused == view());
    const QString before = window.MessACoder();

    QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window.MessACoder().size(), before.size() + 1);
    EXPECT_TRUE(window.MessACoder().contains(QLatin1Char('\t')));

    QTest::keyClick(focused, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), tabMess);
    EXPECT_EQ(window.MessACoder().size(), before.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TabKey,
                         ::testing::Values(TabCase{"SmallMessage", false},
                                           TabCase{"LargeMessage", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The large view takes the box's place in the focus order of a window that holds more, as in the
// decoding dialog, whether it is shown for the box's first large text or a later one.
TEST(LargeTextBox, TabAndShiftTabLeaveTheViewForTheBoxsNeighbours) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* before = new QLineEdit;
    auto* box = new TextBox;
    QWidget* after = new QLineEdit;
    for (QWidget* widget : {before, static_cast<QWidget*>(box), after})
        layout->addWidget(widget);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const char* round : {"first", "again"}) {
        box->setText(QStringLiteral("ab ").repeated(10'000));
        ASSERT_TRUE(box->showsLargeText()) << round;
        for (const auto& [key, expected] :
             {std::pair{Qt::Key_Tab, after}, {Qt::Key_Backtab, before}}) {
            box->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), box->largeView()) << round;
            QTest::keyClick(box->largeView(), key);
            EXPECT_EQ(QApplication::focusWidget(), expected) << round << " " << key;
        }
        box->setText(QStringLiteral("court"));
    }
}

TEST(DecodingDialog, ShowsAtOnceAndReadsALargeCodeOnAThread) {
    static const CodeTables tables = CodeTables::built();
    const QString code = QString::fromStdString(coded(MorseOptions{}, largeMessage()));
    QWidget owner;
    DialogDecodage dialog(tables, code, false, Twips(96), &owner);
    auto* unknown = dialog.findChild<QLabel*>(QStringLiteral("LblInconnus"));
    auto* decoded = dialog.findChild<TextBox*>(QStringLiteral("TxtDecode"));
    EXPECT_EQ(unknown->text(), QStringLiteral("Lecture en cours..."));
    EXPECT_TRUE(decoded->text().isEmpty());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !decoded->text().isEmpty(); }));
    EXPECT_EQ(decoded->text(),
              QString::fromStdString(DecodeMorseAuto(tables, code.toStdString()).decoded.text));
    EXPECT_EQ(unknown->text(), QStringLiteral("Aucun groupe inconnu"));
}

} // namespace
} // namespace talvirance
