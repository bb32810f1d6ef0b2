// The "Outils" menu in the main window: its place and items, the look of its
// dialogs and Escape, what each dialog takes from the workspace, the report of
// the last press of "Valider >>", and "Coder avec cette clé" in the shift panel.
#include "app/shiftpanel.h"
#include "engine/coding/pipelines.h"
#include "form1_testing.h"
#include "toolsmenu_testing.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextLayout>
#include <QTreeWidget>

namespace talvirance {
namespace {

using testing::boxText;
using testing::child;
using testing::whileModal;

const QString placeholder = QStringLiteral("Aucun message codé n'a encore été généré");

class OutilsTest : public testing::Form1Test {
protected:
    // The window has to be really on screen: isVisible() is false for a child of a hidden window,
    // and the last test checks it on a page of the tabs.
    OutilsTest() {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Returns only once the dialog is closed, so `act` may capture locals by reference. `act` runs
    // inside the dialog's own event loop, and an ASSERT in it leaves only `act`, not the test.
    void open(const char* itemName, const std::function<void(QDialog&)>& act) {
        whileModal([&] { item(itemName)->trigger(); }, act);
    }

    // Opens the report anew at each call and copies its text out while the dialog is up;
    // whileModal() then closes it.
    QString reportShown() {
        QString shown;
        open("MnuRapport", [&](QDialog& dialog) { shown = boxText(dialog, "TxtRapport"); });
        return shown;
    }

    // Codes count from 0 and tabs from 1: code 4, binary, is tab 5.
    void chooseCode(int code) { tabCode->setTabSelected(code + 1); }
    QLineEdit* txtDecal() const { return control<QLineEdit>(QStringLiteral("TxtDecal")); }
    QComboBox* presets() const { return control<QComboBox>(QStringLiteral("LstPreselect")); }
};

TEST_F(OutilsTest, MenuSitsBetweenCodeAndQuitterWithItsSixItems) {
    const QList<QAction*> bar = window.menuBar()->actions();
    // Stops the test on a wrong size, since the lines below index up to bar[5].
    ASSERT_EQ(bar.size(), 6);
    EXPECT_EQ(bar[3]->text(), QStringLiteral("Code"));
    EXPECT_EQ(bar[4]->text(), QStringLiteral("Outils"));
    EXPECT_EQ(bar[5], item("MnuQuitter"));
    auto* menu = control<QMenu>(QStringLiteral("MnuOutils"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(bar[4], menu->menuAction());
    QStringList captions;
    for (QAction* action : menu->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Décoder un message Morse ou binaire..."),
                                     QStringLiteral("Trouver la clé d'un décalage..."),
                                     QStringLiteral("Ce que le code a changé..."),
                                     QStringLiteral("Fiche de jeu à imprimer..."),
                                     QStringLiteral("Enregistrer le message codé..."),
                                     QStringLiteral("Écouter et voir le Morse...")}));
    // Compares the actions themselves, so that each caption checked above belongs to the item of
    // that name and not just to its place.
    EXPECT_EQ(menu->actions(),
              (QList<QAction*>{item("MnuDecoder"), item("MnuTrouverCle"), item("MnuRapport"),
                               item("MnuFiche"), item("MnuEnregistrer"), item("MnuEcouter")}));
}

struct DialogCase {
    const char* name;
    const char* item;
    const char* title;
};

class ToolDialogs : public OutilsTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(ToolDialogs, AreModalFixedToolWindowsLikeTheKeyDialogThatEscapeCloses) {
    // Starts false so that the test also fails when no dialog appears and the lambda is not run.
    bool closed = false;
    open(GetParam().item, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(GetParam().title));
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.parentWidget(), &window);
        // The mask drops the hint bits, leaving the window type. Equality is needed because
        // Qt::Tool shares bits with the other window types, so a plain bit test would accept an
        // ordinary dialog.
        EXPECT_EQ(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_FALSE(dialog.windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes are what keeps the user from resizing the dialog.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_EQ(dialog.palette().color(dialog.backgroundRole()), QColor(224, 224, 224));
        EXPECT_DOUBLE_EQ(dialog.font().pointSizeF(), 8.25);
        // Direct children only: the inner parts that Qt builds into a text box or a list, such as
        // viewports and scroll bars, need no name.
        for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_FALSE(control->objectName().isEmpty());
            // Named for screen readers, by a name of its own or, for a label, by its text.
            EXPECT_FALSE(
                QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
                << control->objectName().toStdString();
        }
        // From wherever the focus is, as the user would press it.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        // Taken right after the key, before whileModal() rejects a dialog still open, which would
        // leave the same hidden and rejected state and hide an Escape that does nothing.
        closed = !dialog.isVisible() && dialog.result() == QDialog::Rejected;
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Outils, ToolDialogs,
    ::testing::Values(DialogCase{"Decoding", "MnuDecoder",
                                 "Décodage d'un message Morse ou binaire"},
                      DialogCase{"ShiftKey", "MnuTrouverCle", "Recherche de la clé d'un décalage"},
                      DialogCase{"Report", "MnuRapport", "Ce que le code a changé"},
                      DialogCase{"Sheet", "MnuFiche", "Fiche de jeu à imprimer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutilsTest, DecodingStartsOnTheCodedMessageButNeverOnThePlaceholder) {
    open("MnuDecoder", [](QDialog& dialog) { EXPECT_EQ(boxText(dialog, "TxtMessage"), ""); });

    enterMessage(QStringLiteral("Bonjour les amis"));
    cmdValid(0)->click();
    open("MnuDecoder", [&](QDialog& dialog) {
        EXPECT_EQ(boxText(dialog, "TxtMessage"), window.MessCode());
        EXPECT_TRUE(child<QAbstractButton>(dialog, "OptMorse")->isChecked());
        EXPECT_EQ(boxText(dialog, "TxtDecode"), QStringLiteral("BONJOUR LES AMIS"));
    });

    // After a binary code the dialog reads binary.
    chooseCode(4);
    // The message entered above is still there, so only the code differs from the first press.
    cmdValid(4)->click();
    open("MnuDecoder", [](QDialog& dialog) {
        EXPECT_TRUE(child<QAbstractButton>(dialog, "OptBinaire")->isChecked());
        EXPECT_EQ(boxText(dialog, "TxtDecode"), QStringLiteral("BONJOUR LES AMIS"));
    });

    // Clears the coded message, so the dialog must open empty again and not on the last code.
    item("MnuNouveau")->trigger();
    open("MnuDecoder", [](QDialog& dialog) { EXPECT_EQ(boxText(dialog, "TxtMessage"), ""); });
}

// Menus and dialogs are windows of their own: they take the window font too, not the system's.
TEST_F(OutilsTest, MenusAndDialogsAreInTheWindowFont) {
    // QFontInfo describes the font actually used after matching, where QFont gives only what was
    // asked for.
    const QFontInfo barFont(window.menuBar()->font());
    const auto expectBarFont = [&](const QWidget& widget) {
        const QFontInfo font(widget.font());
        EXPECT_EQ(font.family(), barFont.family()) << widget.objectName().toStdString();
        EXPECT_EQ(font.pointSizeF(), barFont.pointSizeF()) << widget.objectName().toStdString();
    };
    const QList<QMenu*> menus = window.findChildren<QMenu*>();
    // Keeps the loop below from passing on an empty or short list of menus.
    ASSERT_GE(menus.size(), 4);
    for (const QMenu* menu : menus)
        expectBarFont(*menu);
    for (const char* name : {"MnuDecoder", "MnuTrouverCle", "MnuRapport"})
        open(name, [&](QDialog& dialog) {
            expectBarFont(dialog);
            // Goes through all descendants, inner parts included, since any of them could fall
            // back to another font.
            for (const QWidget* control : dialog.findChildren<QWidget*>())
                expectBarFont(*control);
        });
}

TEST_F(OutilsTest, ReportFollowsThePressesOfValider) {
    EXPECT_EQ(reportShown(), placeholder);

    enterMessage(QStringLiteral("Salut, toi"));
    cmdValid(0)->click();
    // The comma is the one character lost; the space is not reported. Seven letters were small,
    // "alut" and "toi", since the S was already a capital.
    EXPECT_EQ(reportShown(), QStringLiteral("Caractères disparus : 1 × «\u2068,\u2069»\n"
                                            "Lettres mises en majuscules : 7\n"));

    // A refused press is reported too, with the options and message it was made with.
    chooseCode(1);
    txtDecal()->setText(QStringLiteral("deux"));
    cmdValid(1)->click();
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    // The field and the message change here without a new press, so the report must still tell of
    // the refusal of "deux".
    txtDecal()->setText(QStringLiteral("2"));
    enterMessage(QStringLiteral("été"));
    EXPECT_EQ(reportShown(),
              QStringLiteral("Le code a refusé le message : Décalage incorrect !!\n"));

    // Now shift 2 and "été" are taken: both é become e, and no line speaks of capitals because
    // this code keeps small letters.
    cmdValid(1)->click();
    EXPECT_EQ(
        reportShown(),
        QStringLiteral("Lettres accentuées remplacées : 2 × «\u2068é\u2069» → «\u2068e\u2069»\n"));
}

// Letters of a right-to-left script each stand in an isolate: the counts, guillemets and
// commas of the list around them are laid out left to right, in reading order.
TEST_F(OutilsTest, ReportKeepsRightToLeftLettersInTheirPlaceInTheList) {
    enterMessage(QStringLiteral("\u0633\u0644\u0627\u0645 toi"));
    cmdValid(0)->click();
    QString line;
    open("MnuRapport", [&](QDialog& dialog) {
        // Only the first line of the report, the one that lists the lost characters.
        line = boxText(dialog, "TxtRapport").section(QLatin1Char('\n'), 0, 0);
    });
    ASSERT_TRUE(line.startsWith(QStringLiteral("Caractères disparus : 1 × «")))
        << line.toStdString();

    // Lays the line out as the screen would, since the order of characters in the string says
    // nothing about their places once right-to-left letters are mixed in.
    QTextLayout layout(line, window.font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine laidOut = layout.createLine();
    // Wide enough that nothing wraps: one line is created, and every position must fall on it.
    laidOut.setLineWidth(1e6);
    layout.endLayout();
    int isolates = 0;
    // Below zero, so that the first character, at the left edge, passes the strict comparison.
    qreal lastX = -1;
    for (int i = 0; i < line.size(); ++i) {
        // The depth goes up before the check and, at the closing mark, down after it, so both
        // marks and the letters between them are skipped. Only the text outside the isolates has
        // to advance from left to right.
        if (line[i] == QChar(0x2068))
            ++isolates;
        if (isolates == 0) {
            const qreal x = laidOut.cursorToX(i);
            EXPECT_GT(x, lastX) << "out of order at " << i << " in " << line.toStdString();
            lastX = x;
        }
        if (line[i] == QChar(0x2069))
            --isolates;
    }
}

TEST_F(OutilsTest, ShiftKeyCodesWithTheChosenKeyThroughTheShiftPanel) {
    // A team's message coded with A->K, to which the leader replies.
    const QString message = QString::fromStdString(
        ValiderDecalage(testing::builtTables(), "Rendez-vous demain matin devant la grande porte",
                        {"10", false})
            .text);
    enterMessage(message);
    chooseCode(1);
    presets()->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand.
    emit presets()->activated(2);
    ASSERT_EQ(txtDecal()->text(), QStringLiteral("-4"));
    // Leaves the shift tab, so that its return below can only come from the dialog.
    chooseCode(0);

    open("MnuTrouverCle", [&](QDialog& dialog) {
        EXPECT_EQ(boxText(dialog, "TxtMessage"), message);
        auto* list = child<QTreeWidget>(dialog, "LstCles");
        ASSERT_EQ(list->topLevelItemCount(), 26);
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("A->K"));
        child<QAbstractButton>(dialog, "CmdCoder")->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    // The found key replaces the preset's -4, and the preset list goes back to its first entry.
    EXPECT_EQ(txtDecal()->text(), QStringLiteral("10"));
    EXPECT_FALSE(window.shiftPanel().convertNumbers());
    EXPECT_EQ(presets()->currentIndex(), 0);
    EXPECT_EQ(tabCode->TabSelected(), 2);
    EXPECT_TRUE(pctCode(1)->isVisible());
    EXPECT_TRUE(item("MnuDecal")->isChecked());
    // The dialog only prepares the key: the message is still waiting to be coded.
    EXPECT_TRUE(window.EnModeACoder());
}

} // namespace
} // namespace talvirance
