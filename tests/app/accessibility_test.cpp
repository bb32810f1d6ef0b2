// What a screen reader is told of the windows: the labels that name their controls, the
// start screen, the message box that says which message it holds, and a key search that
// keeps the reader's focus where the user types.
#include "app/decodingdialog.h"
#include "app/form2.h"
#include "app/form3.h"
#include "app/shiftkeydialog.h"
#include "app/shiftpanel.h"
#include "form1_testing.h"
#include "tests/support/accessible_events.h"
#include "toolsmenu_testing.h"

#include <QAccessible>
#include <QLabel>
#include <QTreeWidget>
#include <memory>

namespace talvirance {
namespace {

using testing::Form1Test;
using testsupport::AccessibleEventLog;

// Asks the accessibility interface which objects label the control and returns their names; an
// empty list means that no label is tied to it.
QStringList labelsOf(QWidget* control) {
    QStringList labels;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    return labels;
}

struct LabelCase {
    const char* control;
    const char* label;
};

// Form1Test already brings the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class ShiftLabels : public Form1Test, public ::testing::WithParamInterface<LabelCase> {};

// Comparing the whole list also fails a control that has no label or more than one.
TEST_P(ShiftLabels, NameTheirControls) {
    EXPECT_EQ(labelsOf(control(QString::fromLatin1(GetParam().control))),
              QStringList{QString::fromUtf8(GetParam().label)});
}

INSTANTIATE_TEST_SUITE_P(Panel, ShiftLabels,
                         ::testing::Values(LabelCase{"LstPreselect", "Configuration rapide :"},
                                           LabelCase{"TxtDecal", "Décalage :"}));

class KeyDialogLabels : public ::testing::TestWithParam<LabelCase> {
protected:
    // Kept in the fixture so that both outlive the dialog built in the test body.
    testing::RecordingBoxes boxes;
    QWidget owner;
};

TEST_P(KeyDialogLabels, NameTheirControls) {
    Form2 dialog(boxes, Twips(96), &owner);
    EXPECT_EQ(labelsOf(testing::child<QWidget>(dialog, GetParam().control)),
              QStringList{QString::fromUtf8(GetParam().label)});
}

INSTANTIATE_TEST_SUITE_P(Form2, KeyDialogLabels,
                         ::testing::Values(LabelCase{"Choix", "C'est une clé de :"},
                                           LabelCase{"Txt1", "Clé :"}));

TEST_F(Form1Test, TheMessageBoxIsNamedAfterTheMessageItShows) {
    // The log has to exist before the click, or the rename would go unrecorded.
    AccessibleEventLog log;
    cmdValid(0)->click();
    EXPECT_EQ(txtCode->accessibleName(), QStringLiteral("Message codé"));
    // The rename is what tells the reader, whose focus stays on the button, what happened.
    const auto renamed = log.take(QAccessible::NameChanged);
    // Counts the events of txtCode alone, since other objects may be renamed too; exactly one
    // means the reader is told once, not repeatedly.
    EXPECT_EQ(std::count_if(renamed.begin(), renamed.end(),
                            [&](const auto& e) { return e.object == txtCode; }),
              1);
    // Triggering this item has to bring back the name for a message still to be coded.
    item("MnuMorse")->trigger();
    EXPECT_EQ(txtCode->accessibleName(), QStringLiteral("Message à coder"));
}

TEST(StartScreen, IsAWindowThatSaysItsTip) {
    testing::FakeServices fake;
    Form3 screen(fake.services);
    screen.showScreen();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&screen);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Talvirance"));
    EXPECT_EQ(iface->text(QAccessible::Description),
              screen.findChild<QLabel*>(QStringLiteral("Label2"))->text());
}

// The message holds two groups, eight dots and then dot dash, each closed by a backslash, and one
// of them must be counted as unknown.
TEST(DecodingDialog, TheUnknownGroupsAreReadAsCounted) {
    QWidget owner;
    DialogDecodage dialog(testing::builtTables(), QStringLiteral("........\\.-\\"), false,
                          Twips(96), &owner);
    auto* count = testing::child<QLabel>(dialog, "LblInconnus");
    // The count may arrive late, so this runs the event loop until the text ends in the singular;
    // a plural would let the wait time out and fail the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count->text().endsWith(QStringLiteral("inconnu")); }));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(count)->text(QAccessible::Name),
              QStringLiteral("1 groupe inconnu"));
}

// The order of the members matters: shifts takes panel and cmdValid, so it is built after them and
// destroyed before owner, which deletes panel and the button inside it.
class KeySearch : public ::testing::Test {
protected:
    KeySearch() { shifts.fillPresets(); }

    testing::RecordingBoxes boxes;
    QWidget owner;
    QWidget* panel = new QWidget(&owner);
    QPushButton* cmdValid = new QPushButton(QStringLiteral("Valider >>"), panel);
    ShiftPanel shifts{panel, cmdValid, &owner, Twips(96), boxes};
};

TEST_F(KeySearch, TypingLeavesTheReadersFocusInTheTextBox) {
    DialogCle dialog(
        testing::builtTables(), QStringLiteral("KHOOR"), shifts, [] {}, Twips(96), &owner);
    dialog.show();
    // A widget has the keyboard focus only in the active window, so the hasFocus check below
    // depends on this.
    QApplication::setActiveWindow(&dialog);
    auto* box = testing::child<QPlainTextEdit>(dialog, "TxtMessage");
    auto* list = testing::child<QTreeWidget>(dialog, "LstCles");
    // A row chosen in the list, then back to the text box to type.
    list->setFocus();
    // Starting from row 5 gives the last checks their meaning: only a search that moves the
    // current row can bring it to row 0.
    list->setCurrentItem(list->topLevelItem(5));
    box->setFocus();
    // The typed letters must follow KHOOR, not go in front of it.
    box->moveCursor(QTextCursor::End);
    ASSERT_TRUE(box->hasFocus());
    // Lets the events of the setup pass before the log starts, so that the focus moves made above
    // are not counted.
    testing::settle();

    AccessibleEventLog log;
    // Two rounds, each left to settle, so that the list is updated more than once while the user
    // types.
    for (const char* letters : {" ZRUOG", " DJDLQ"}) {
        QTest::keyClicks(box, QString::fromLatin1(letters));
        testing::settle();
    }
    // No focus event at all passes as well; one from the list or its rows would mean the reader
    // was pulled away from the typing.
    for (const auto& e : log.take(QAccessible::Focus))
        EXPECT_EQ(e.object, box) << e.object->objectName().toStdString() << " child " << e.child;
    // The search did run: the best row is now current, and its text is the typed message moved
    // back three letters, KHOOR to HELLO, ZRUOG to WORLD and DJDLQ to AGAIN.
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_TRUE(list->topLevelItem(0)->text(1).startsWith(QStringLiteral("HELLO WORLD AGAIN")));
}

} // namespace
} // namespace talvirance
