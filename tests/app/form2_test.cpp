// The key dialog: Enter and Escape, the error path, the settings it determines
// and the shift panel applies, and a fresh dialog at every opening.
#include "app/form2.h"
#include "app/shiftpanel.h"
#include "shell_testing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace talvirance {
namespace {

// Drives the key dialog through its child widgets and checks the outcome, either on the dialog
// itself or on the shift panel that opens it. Most tests call openDialog, which shows a dialog
// without blocking, then fill its boxes and read result(), isVisible() and settings(). The last
// two click the panel's own button instead, so their steps are queued with whenDialogOpens before
// the click and run while the modal dialog is up. A recording box service stands in for real
// message boxes, so errors can be inspected without stopping the run.
class Form2Test : public ::testing::Test {
protected:
    Form2Test() {
        shifts.fillPresets();
        owner.show();
    }

    // Opens a dialog without blocking, as the panel's button would modally.
    Form2& openDialog() {
        // The new dialog is built before the old one is destroyed, so for a moment both are
        // children of owner. Each call starts with no typed text and no settings.
        dialog = std::make_unique<Form2>(boxes, Twips(96), &owner);
        dialog->show();
        return *dialog;
    }

    // Searches the current dialog, so openDialog must have run first. A wrong name or widget type
    // gives null, which callers use unchecked.
    template <typename Widget> Widget* control(const char* name) const {
        return dialog->findChild<Widget*>(QString::fromLatin1(name));
    }

    // Sends real key events, so the boxes' own input handling applies. An empty string sends no
    // keys and leaves its box empty.
    void typeKey(const char* start, const char* arrival) {
        QTest::keyClicks(control<QLineEdit>("Txt1"), QString::fromUtf8(start));
        QTest::keyClicks(control<QLineEdit>("Txt2"), QString::fromUtf8(arrival));
    }

    void expectSettings(const char* shift, bool numbers) {
        // Guards the dereferences below. A failure here leaves only this helper, and the calling
        // test carries on.
        ASSERT_TRUE(dialog->settings());
        EXPECT_EQ(dialog->settings()->decalage, shift);
        EXPECT_EQ(dialog->settings()->nombres, numbers);
    }

    void expectPanel(const char* shift, bool numbers, int listed) {
        EXPECT_EQ(shifts.shiftText(), QString::fromUtf8(shift));
        EXPECT_EQ(shifts.convertNumbers(), numbers);
        EXPECT_EQ(panel->findChild<QComboBox*>(QStringLiteral("LstPreselect"))->currentIndex(),
                  listed);
    }

    testing::RecordingBoxes boxes;
    QWidget owner;
    // Owned by owner through Qt parenting, as cmdValid is through panel, so neither is deleted by
    // hand.
    QWidget* panel = new QWidget(&owner);
    QPushButton* cmdValid = new QPushButton(QStringLiteral("Valider >>"), panel);
    ShiftPanel shifts{panel, cmdValid, &owner, Twips(96), boxes};
    // Declared last so that it is destroyed first. If owner went before it, owner would delete its
    // child dialog and this pointer would delete it again.
    std::unique_ptr<Form2> dialog;
};

TEST_F(Form2Test, IsAFixedToolWindowWithItsCaptionSizeAndChoices) {
    Form2& form = openDialog();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Détermination du décalage"));
    EXPECT_EQ(form.size(), QSize(325, 108));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    // Qt::Tool shares bits with other window types, so the masked type is compared whole; testing
    // for a nonzero overlap would accept a plain window too.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.parentWidget(), &owner);

    auto* choix = control<QComboBox>("Choix");
    ASSERT_EQ(choix->count(), 2);
    EXPECT_EQ(choix->itemText(0), QStringLiteral("codage"));
    EXPECT_EQ(choix->itemText(1), QStringLiteral("décodage"));
    EXPECT_FALSE(choix->isEditable());
    EXPECT_TRUE(control<QPushButton>("Command1")->isDefault());

    EXPECT_EQ(testing::focusOrder(choix, 5),
              (std::vector<QString>{"Choix", "Txt1", "Txt2", "Command1", "Command2"}));
}

// One key and its expected settings. direction is the row in Choix, 0 for codage and 1 for
// décodage; shift is the signed text the dialog should hold.
struct KeyCase {
    const char* name;
    const char* start;
    const char* arrival;
    int direction;
    const char* shift;
    bool numbers;
};

class KeyWorkedOut : public Form2Test, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyWorkedOut, HoldsTheSettingsAndCloses) {
    openDialog();
    control<QComboBox>("Choix")->setCurrentIndex(GetParam().direction);
    typeKey(GetParam().start, GetParam().arrival);
    control<QPushButton>("Command1")->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    expectSettings(GetParam().shift, GetParam().numbers);
    EXPECT_TRUE(boxes.shown.empty());
}

// Letters count from A = 1. K is 11, so K to 7 gives 7 - 11 = -4 when coding and 4 when decoding.
// The lowercase c is 3 and D is 4, giving 1, and with no digit in the key numbers stays false.
INSTANTIATE_TEST_SUITE_P(Keys, KeyWorkedOut,
                         ::testing::Values(KeyCase{"CassetteKey", "K", "7", 0, "-4", true},
                                           KeyCase{"DecodingCassette", "K", "7", 1, "4", true},
                                           KeyCase{"LettersOnly", "c", "D", 0, "1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form2Test, EnterInEitherBoxOrTheListDetermines) {
    for (const char* box : {"Txt1", "Txt2", "Choix"}) {
        SCOPED_TRACE(box);
        // A new dialog on each pass, so an accepted result from the previous box cannot satisfy
        // the checks. D to 3 gives 3 - 4 = -1.
        openDialog();
        typeKey("D", "3");
        QTest::keyClick(control<QWidget>(box), Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
        expectSettings("-1", true);
    }
}

TEST_F(Form2Test, EscapeAndAnnulerCloseWithoutChangingThePanel) {
    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(control<QLineEdit>("Txt2"), Qt::Key_Escape); },
        [&] { control<QPushButton>("Command2")->click(); },
        [&] { dialog->close(); },
    };
    // The closures reach dialog through the fixture when called, so each acts on the dialog opened
    // in its own pass.
    for (const auto& closeDialog : ways) {
        openDialog();
        typeKey("K", "7");
        closeDialog();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        // Rejected is also the result a QDialog starts with, so this check is what shows that the
        // dialog really closed.
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->settings());
    }
}

struct ErrorCase {
    const char* name;
    const char* start;
    const char* arrival;
    const char* message;
};

class KeyRefused : public Form2Test, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(KeyRefused, ShowsTheErrorOverTheDialogAndKeepsItOpen) {
    openDialog();
    typeKey(GetParam().start, GetParam().arrival);
    control<QPushButton>("Command1")->click();

    // Stops the test unless exactly one box was shown, which keeps the indexing below in range.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(boxes.shown[0].parent, dialog.get());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(control<QLineEdit>("Txt1")->text(), QString::fromUtf8(GetParam().start));
    EXPECT_FALSE(dialog->settings());

    // After an error the dialog can still be cancelled, and it leaves no settings behind.
    control<QPushButton>("Command2")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->settings());
}

// With both boxes empty the start is the one reported, so its error takes precedence over the
// arrival's.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRefused,
    ::testing::Values(ErrorCase{"UnusableStart", "7K", "7", "Valeur de départ incorrecte"},
                      ErrorCase{"EmptyArrival", "A", "", "Valeur d'arrivée incorrecte"},
                      ErrorCase{"BothEmpty", "", "", "Valeur de départ incorrecte"},
                      ErrorCase{"AccentedStart", "É", "A", "Valeur de départ incorrecte"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs `action` on the modal key dialog once the panel's button has opened it.
void whenDialogOpens(const std::function<void(Form2&)>& action) {
    // Must be queued before the click, because the zero timer fires inside the modal dialog's
    // event loop. The action is copied since the caller's temporary is gone by then.
    QTimer::singleShot(0, [action] {
        auto* form = qobject_cast<Form2*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        action(*form);
        // An action that leaves the dialog open would otherwise keep the modal loop, and the test,
        // waiting forever.
        if (form->isVisible())
            form->reject();
    });
}

TEST_F(Form2Test, SettingsEqualToThePanelsLeaveThePresetListed) {
    auto* list = panel->findChild<QComboBox*>(QStringLiteral("LstPreselect"));
    list->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so the test
    // emits it to make the panel react.
    emit list->activated(2);
    whenDialogOpens([](Form2& form) {
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("Txt1")), QStringLiteral("K"));
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("Txt2")), QStringLiteral("7"));
        form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    panel->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // K to 7 gives -4 with numbers, and row 2 stays selected.
    expectPanel("-4", true, 2);
}

TEST_F(Form2Test, ThePanelOpensAFreshModalDialogEveryTime) {
    auto* command1 = panel->findChild<QPushButton*>(QStringLiteral("Command1"));
    // Leaves the direction, both boxes and the focus changed before Escape, so anything carried
    // over would show in the second opening.
    whenDialogOpens([](Form2& form) {
        EXPECT_TRUE(form.isModal());
        form.findChild<QComboBox*>(QStringLiteral("Choix"))->setCurrentIndex(1);
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("Txt1")), QStringLiteral("Z"));
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("Txt2")), QStringLiteral("9"));
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    command1->click();

    whenDialogOpens([](Form2& form) {
        EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Txt1"))->text(), QString());
        EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Txt2"))->text(), QString());
        auto* choix = form.findChild<QComboBox*>(QStringLiteral("Choix"));
        EXPECT_EQ(choix->currentText(), QStringLiteral("codage"));
        EXPECT_EQ(form.focusWidget(), choix);
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("Txt1")), QStringLiteral("K"));
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("Txt2")), QStringLiteral("6"));
        // Key_Enter is the keypad key; the other tests press Key_Return.
        QTest::keyClick(form.findChild<QLineEdit*>(QStringLiteral("Txt2")), Qt::Key_Enter);
    });
    command1->click();

    // K to 6 gives 6 - 11 = -5, and the list is at row 0.
    expectPanel("-5", true, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Neither opening may leave its dialog behind as a child of owner.
    EXPECT_TRUE(owner.findChildren<Form2*>().isEmpty());
}

} // namespace
} // namespace talvirance
