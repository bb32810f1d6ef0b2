// The main window: its state after loading, the two views of the workspace and
// every way between them, the validation and its refusals, the clipboard, the
// choice of a code, and the places of the controls.
#include "app/linebreaks.h"
#include "app/shiftpanel.h"
#include "engine/coding/pipelines.h"
#include "form1_testing.h"
#include "tabstrip/ctltab_testing.h"

#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <string>

namespace talvirance {
namespace {

using testing::Form1Test;

// A real value of MessCode(), not a hint drawn over an empty box: Copier puts it on the clipboard
// and typing in the coded view adds to it. The tests compare it letter for letter.
const QString placeholder = QStringLiteral("Aucun message codé n'a encore été généré");

std::string utf8(const QString& text) {
    return text.toStdString();
}

// What the engine makes of a message with the given pipeline: the window must show exactly that.
QString coded(PipelineResult result) {
    return QString::fromStdString(result.text);
}

// Built on the first call and then shared by the tests of the process. Being const, it cannot
// carry changes from one test to the next.
const CodeTables& tables() {
    static const CodeTables built = CodeTables::built();
    return built;
}

// Base of the suites here. The window is a member of Form1Test, so it is already built when this
// constructor shows it, and each test gets a new one.
class Form1Shown : public Form1Test {
protected:
    // A child widget reports itself visible only when its window is shown, so the panel checks
    // depend on this. EXPECT is used because GoogleTest's ASSERT macros return from the function,
    // which a constructor does not allow.
    Form1Shown() {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Which view the window shows, with everything that must agree with it.
    void expectView(bool messageToEncode) {
        // Four signs of the same state are compared: the flag, the selected tab (1 for the message
        // to encode, 2 for the coded one), the two menu checks, and the text. A change of view
        // that forgets one of them fails here.
        EXPECT_EQ(window.EnModeACoder(), messageToEncode);
        EXPECT_EQ(tabMess->TabSelected(), messageToEncode ? 1 : 2);
        EXPECT_EQ(item("MnuMessACoder")->isChecked(), messageToEncode);
        EXPECT_EQ(item("MnuMessCode")->isChecked(), !messageToEncode);
        // The box shows each line break, a lone CR's too, as a new line.
        EXPECT_EQ(shown(), withLf(messageToEncode ? window.MessACoder() : window.MessCode())
                               .replace(u'\r', u'\n'));
    }

    // Codes count from 0 and tabs from 1: code 3 is tab 4, PctCode(3) and MnuRenvers. All five
    // panels and items are checked, so one left visible or ticked beside the chosen one is caught
    // too.
    void expectCode(int code) {
        EXPECT_EQ(tabCode->TabSelected(), code + 1);
        const char* items[] = {"MnuMorse", "MnuDecal", "MnuInvers", "MnuRenvers", "MnuBinaire"};
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(pctCode(n)->isVisible(), n == code) << "PctCode(" << n << ")";
            EXPECT_EQ(item(items[n])->isChecked(), n == code) << items[n];
        }
    }

    // Sizes the window so that the area under its menu bar is width by height pixels.
    void resizeInner(int width, int height) {
        // The difference between the two heights is what the window needs beyond its central
        // widget. With a menu bar of 25 pixels, an inner height of 560 asks for 585. The ASSERT
        // below leaves only this helper; the calling test goes on.
        window.resize(width, height + window.height() - window.centralWidget()->height());
        ASSERT_EQ(window.centralWidget()->size(), QSize(width, height));
    }

    // index counts from 1, as TabSelected does. The point lies 5 pixels inside the tab's left
    // edge, at half the strip's height.
    void clickTab(ctlTab* strip, int index) {
        const QPoint point(ctlTabTesting::tabLeft(*strip, index).toInt() + 5, strip->height() / 2);
        // The strip takes a release as a click only with the pointer over it.
        QCursor::setPos(strip->mapToGlobal(point));
        QTest::mouseClick(strip, Qt::LeftButton, {}, point);
    }
};

TEST_F(Form1Shown, OpensOnAnEmptyMessageToEncodeWithMorseChosen) {
    EXPECT_TRUE(window.MessACoder().isEmpty());
    EXPECT_EQ(window.MessCode(), placeholder);
    expectView(true);
    EXPECT_EQ(shown(), QString());
    expectCode(0);
    EXPECT_EQ(tabMess->TabText(1), QStringLiteral("Message à coder"));
    // Keys count from 0 while tabs count from 1, hence key 1 on tab 2 and, below, key 4 on tab 5.
    EXPECT_EQ(tabMess->TabKey(2), QStringLiteral("1"));
    EXPECT_EQ(tabCode->TabText(2), QStringLiteral("Décalages et Nombres"));
    EXPECT_EQ(tabCode->TabKey(5), QStringLiteral("4"));
    EXPECT_FALSE(tabMess->Moveable());
    EXPECT_FALSE(tabCode->Moveable());
    // focusWidget() gives the child that would receive the keys even if the platform has not made
    // the window active, which hasFocus() would require.
    EXPECT_EQ(window.focusWidget(), txtCode);
    EXPECT_EQ(control<QComboBox>(QStringLiteral("LstPreselect"))->currentText(),
              QStringLiteral("Sélectionnez une clé de codage"));
    EXPECT_TRUE(control<QPlainTextEdit>(QStringLiteral("TxtConseils"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Il est conseillé de traiter")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Talvirance - La Tramiche"));
}

TEST_F(Form1Shown, TakesThreeQuartersOfTheScreenCentred) {
    const QRect screen = window.screen()->geometry();
    // The frame is measured, not the inner area, against the full screen rather than the part left
    // free by task bars. Integer division rounds down: a 1920 by 1080 screen gives 1440 by 810.
    EXPECT_EQ(window.frameGeometry().size(),
              QSize(screen.width() * 3 / 4, screen.height() * 3 / 4));
    EXPECT_EQ(window.frameGeometry().center(), screen.center());
}

TEST_F(Form1Shown, MenuBarCarriesTheCommandsAndMenusInOrder) {
    QStringList captions;
    for (QAction* action : window.menuBar()->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Nouveau"), QStringLiteral("Edition"),
                                     QStringLiteral("Affichage"), QStringLiteral("Code"),
                                     QStringLiteral("Outils"), QStringLiteral("Quitter")}));
    // Nouveau and Quitter sit directly on the bar as actions, so a click on them acts at once; the
    // test compares the action objects, not just their captions.
    EXPECT_EQ(window.menuBar()->actions().first(), item("MnuNouveau"));
    EXPECT_EQ(window.menuBar()->actions().last(), item("MnuQuitter"));
    // The menu writes "nombres" in lower case where the tab writes "Nombres"; each caption is
    // compared exactly.
    EXPECT_EQ(item("MnuDecal")->text(), QStringLiteral("Décalages et nombres"));
}

TEST_F(Form1Shown, KeyboardOrderStartsWithTheMessageTheStripsAndTheAdvice) {
    // The list begins with the starting widget itself. CmdValid(0) and its options follow the
    // advice because Morse is the code chosen at loading.
    EXPECT_EQ(testing::focusOrder(txtCode, 7),
              (std::vector<QString>{"TxtCode", "TabMess", "TabCode", "TxtConseils", "CmdValid(0)",
                                    "OptTiTa", "OptAppBinaire"}));
}

// The main window's buttons answer Enter and the keypad's Enter when they have the focus, as
// Space; with a modifier, Enter is left to others.
TEST_F(Form1Shown, EnterPressesTheFocusedButton) {
    enterMessage(QStringLiteral("sos"));
    for (const int code : {0, 2}) {
        // The panel must be the visible one before its button can take the focus.
        tabCode->setTabSelected(code + 1);
        QPushButton* button = cmdValid(code);
        QSignalSpy clicks(button, &QPushButton::clicked);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        // Qt reports the keypad's Enter as Key_Enter with KeypadModifier, so this one modifier has
        // to be let through while Control, in the next press, is not.
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
        // Three key presses, two clicks: the one with Control must not count.
        EXPECT_EQ(clicks.count(), 2) << code;
    }
    // The last pass of the loop used code 2, so its result has replaced the Morse one.
    EXPECT_EQ(window.MessCode(), coded(ValiderInvers(tables(), "sos", {})));

    // The key button opens its dialog.
    tabCode->setTabSelected(2);
    auto* keyButton = control<QPushButton>(QStringLiteral("Command1"));
    keyButton->setFocus();
    QString opened;
    // Queued before the key press because the dialog is modal: keyClick does not return until it
    // closes. The dialog's own event loop runs this, notes the title and closes it. If no dialog
    // opens, the title stays empty and the check fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            opened = dialog->windowTitle();
            dialog->close();
        }
    });
    QTest::keyClick(keyButton, Qt::Key_Return);
    EXPECT_EQ(opened, QStringLiteral("Détermination du décalage"));
}

// Each way from one view to the other, from the state it starts from.
struct TransitionCase {
    const char* name;
    // A plain function pointer, so the lambdas given here cannot capture anything. It takes the
    // base fixture because Transitions is declared only afterwards.
    void (*act)(Form1Shown&);
    bool messageToEncode;
};

// The actions are wrapped in public methods because the lambdas of the cases are not members of
// the fixture and cannot reach its protected helpers.
class Transitions : public Form1Shown, public ::testing::WithParamInterface<TransitionCase> {
public:
    void validate() { cmdValid(0)->click(); }
    void trigger(const char* name) { item(name)->trigger(); }
    void clickMessageTab(int index) { clickTab(tabMess, index); }
    void chooseCode(int code) { tabCode->setTabSelected(code + 1); }
};

TEST_P(Transitions, LeaveFlagTabChecksAndTextInAgreement) {
    // Leaves the window in the message-to-encode view, the starting point of each case.
    enterMessage(QStringLiteral("sos"));
    GetParam().act(static_cast<Form1Shown&>(*this));
    expectView(GetParam().messageToEncode);
}

// Makes a lambda of the statements given and casts the fixture back to Transitions, which holds
// because only that suite runs these cases. A comma outside parentheses would split the macro's
// argument; separate statements with semicolons.
#define ACT(body)                                                                                  \
    [](Form1Shown& f) {                                                                            \
        auto& t = static_cast<Transitions&>(f);                                                    \
        body;                                                                                      \
    }
// Cases that end on the message to encode validate first; otherwise they would start where they
// should arrive and prove nothing. Triggering MnuMessCode twice checks that the second time does
// not untick the item, as a plain checkable action would. The names become part of the test names,
// so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Views, Transitions,
    ::testing::Values(
        TransitionCase{"Validation", ACT(t.validate()), false},
        TransitionCase{"MenuMessageCode", ACT(t.trigger("MnuMessCode")), false},
        TransitionCase {
            "MenuMessageCodeTwice", ACT(t.trigger("MnuMessCode"); t.trigger("MnuMessCode")), false
        },
        TransitionCase { "MenuMessageACoder", ACT(t.validate(); t.trigger("MnuMessACoder")), true },
        TransitionCase{"ClickOnTabTwo", ACT(t.clickMessageTab(2)), false},
        TransitionCase { "ClickOnTabOne", ACT(t.validate(); t.clickMessageTab(1)), true },
        TransitionCase{"Copier", ACT(t.trigger("MnuCopier")), false},
        TransitionCase { "Coller", ACT(t.validate(); t.trigger("MnuColler")), true },
        TransitionCase { "Nouveau", ACT(t.validate(); t.trigger("MnuNouveau")), true },
        TransitionCase { "ChoosingACode", ACT(t.validate(); t.chooseCode(3)), true },
        TransitionCase { "ChoosingTheSameCode", ACT(t.validate(); t.trigger("MnuMorse")), true }),
    [](const auto& info) { return std::string(info.param.name); });
#undef ACT

TEST_F(Form1Shown, TypingEditsTheMessageShownWithCrLfLineBreaks) {
    type(QStringLiteral("ab"));
    QTest::keyClick(txtCode, Qt::Key_Return);
    type(QStringLiteral("c"));
    // Qt's text boxes insert a line separator for Shift+Enter instead of a new paragraph; the
    // message must hold the same CR LF for both.
    QTest::keyClick(txtCode, Qt::Key_Return, Qt::ShiftModifier);
    type(QStringLiteral("d"));
    EXPECT_EQ(window.MessACoder(), QStringLiteral("ab\r\nc\r\nd"));
    EXPECT_EQ(window.MessCode(), placeholder);

    item("MnuMessCode")->trigger();
    // The same box now edits the other message: the "!" goes to the coded one and the message to
    // encode stays as it was.
    type(QStringLiteral("!"));
    EXPECT_EQ(window.MessCode(), placeholder + QStringLiteral("!"));
    EXPECT_EQ(window.MessACoder(), QStringLiteral("ab\r\nc\r\nd"));
}

TEST_F(Form1Shown, ValidationCodesTheMessageToEncodeEvenFromTheCodedView) {
    enterMessage(QStringLiteral("sos\nsos"));
    cmdValid(0)->click();
    // The message was typed with a bare line break but the window holds CR LF, so the pipeline is
    // given CR LF here.
    const QString morse = coded(ValiderMorse(tables(), "sos\r\nsos", {}));
    EXPECT_EQ(window.MessCode(), morse);
    EXPECT_EQ(shown(), withLf(morse));

    type(QStringLiteral("edit"));
    EXPECT_EQ(window.MessCode(), morse + QStringLiteral("edit"));
    // The source is the message to encode, not the text in the box: the typed "edit" is neither
    // coded nor kept.
    cmdValid(0)->click();
    EXPECT_EQ(window.MessCode(), morse);
    expectView(false);
}

TEST_F(Form1Shown, AnEmptyResultIsStoredAndShown) {
    // Nothing was typed, so the empty message gives an empty result. It must replace the
    // placeholder rather than be taken for "nothing generated yet".
    cmdValid(0)->click();
    EXPECT_EQ(window.MessCode(), QString());
    expectView(false);
    EXPECT_EQ(shown(), QString());
}

// Each panel's button runs its own code with the options of its own panel.
struct PipelineCase {
    const char* name;
    int code;
    // Names of the option boxes to tick; nullptr fills an unused place and is skipped.
    const char* options[2];
    // Computes the expected text from the message as the window holds it, in UTF-8 with CR LF line
    // breaks.
    QString (*expected)(const std::string& message);
};

class Pipelines : public Form1Shown, public ::testing::WithParamInterface<PipelineCase> {};

TEST_P(Pipelines, RunWithTheOptionsOfTheirPanel) {
    const PipelineCase& c = GetParam();
    tabCode->setTabSelected(c.code + 1);
    for (const char* name : c.options)
        if (name)
            option(name)->setChecked(true);
    // Accents, a digit, an apostrophe and a line break, so that the options on numbers and digits
    // have something to act on.
    const QString message = QStringLiteral("Élan 2 vers l'île\nzéro");
    enterMessage(message);
    cmdValid(c.code)->click();
    // A refusal would leave the old coded message in place; no box may have been shown.
    EXPECT_TRUE(fake.boxes.shown.empty());
    EXPECT_EQ(window.MessCode(), c.expected(utf8(withCrLf(message))));
    expectView(false);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Pipelines,
    ::testing::Values(PipelineCase{"MorseSwapped",
                                   0,
                                   {"OptTiTa", nullptr},
                                   [](const std::string& m) {
                                       return coded(ValiderMorse(tables(), m, {true, false}));
                                   }},
                      PipelineCase{"MorseAsBinary",
                                   0,
                                   {"OptAppBinaire", nullptr},
                                   [](const std::string& m) {
                                       return coded(ValiderMorse(tables(), m, {false, true}));
                                   }},
                      PipelineCase{"ShiftAtZeroWithNumbers",
                                   1,
                                   {"OptConvNombres", nullptr},
                                   [](const std::string& m) {
                                       // The shift is "0" because the test leaves the shift box as
                                       // it is after loading.
                                       return coded(ValiderDecalage(tables(), m, {"0", true}));
                                   }},
                      PipelineCase{"ReversedAlphabetAndDigits",
                                   2,
                                   {"OptInversChiffres", nullptr},
                                   [](const std::string& m) {
                                       return coded(ValiderInvers(tables(), m, {true}));
                                   }},
                      PipelineCase{"ReversedText",
                                   3,
                                   {nullptr, nullptr},
                                   [](const std::string& m) {
                                       // Reversing the text takes neither tables nor options.
                                       return coded(ValiderRenvers(m));
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Shown, BinaryReadsBothOptionsOfItsPanel) {
    tabCode->setTabSelected(5);
    option("OptZeroUn")->setChecked(true);
    option("OptAppMorse")->setChecked(true);
    // Binary has its own message, without digits: the one of the Pipelines suite holds a 2, which
    // this code refuses.
    enterMessage(QStringLiteral("Été"));
    cmdValid(4)->click();
    EXPECT_EQ(window.MessCode(),
              coded(ValiderBinaire(tables(), utf8(QStringLiteral("Été")), {true, true})));
}

TEST_F(Form1Shown, ShiftReadsTheShiftBox) {
    tabCode->setTabSelected(2);
    // The shift travels as text, sign included, and is handed to the pipeline as such.
    window.shiftPanel().applySettings(QStringLiteral("-4"), true);
    enterMessage(QStringLiteral("Kayak"));
    cmdValid(1)->click();
    EXPECT_EQ(window.MessCode(), coded(ValiderDecalage(tables(), "Kayak", {"-4", true})));
}

// One refused validation: the shift and message that cause it, and the text and icon of the box
// expected. The shift is set in both cases, but matters only to the first.
struct RefusalCase {
    const char* name;
    int code;
    const char* shift;
    const char* message;
    const char* text;
    MessageIcon icon;
};

class Refusals : public Form1Shown, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, ShowTheErrorAndChangeNothing) {
    const RefusalCase& c = GetParam();
    window.shiftPanel().applySettings(QString::fromUtf8(c.shift), false);
    tabCode->setTabSelected(c.code + 1);
    // The second pass starts from the coded view with an edited text, so that a refusal that
    // switched the view or restored the old coded message would show.
    for (bool fromCodedView : {false, true}) {
        enterMessage(QString::fromUtf8(c.message));
        if (fromCodedView) {
            item("MnuMessCode")->trigger();
            type(QStringLiteral("edit"));
        }
        const QString messACoder = window.MessACoder();
        const QString messCode = window.MessCode();
        // The fake keeps the boxes it was shown, so those of the first pass must go before
        // counting.
        fake.boxes.shown.clear();

        cmdValid(c.code)->click();
        // ASSERT, because the next checks read element 0, which an empty list does not have.
        ASSERT_EQ(fake.boxes.shown.size(), 1u);
        EXPECT_EQ(fake.boxes.shown[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(fake.boxes.shown[0].icon, c.icon);
        EXPECT_EQ(fake.boxes.shown[0].parent, &window);
        EXPECT_EQ(window.MessACoder(), messACoder);
        EXPECT_EQ(window.MessCode(), messCode);
        // The view must be the one the validation was asked from.
        expectView(!fromCodedView);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Refusals,
    ::testing::Values(RefusalCase{"ShiftNotANumber", 1, "abc", "Bonjour", "Décalage incorrect !!",
                                  MessageIcon::Information},
                      RefusalCase{"DigitInBinary", 4, "0", "Rendez-vous à 8h",
                                  "Le message à coder comporte des caractères numériques !!",
                                  MessageIcon::Exclamation}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Shown, CopierCopiesTheCodedMessageNotTheTextShown) {
    // With nothing validated yet, the placeholder is copied like any coded message, and the window
    // changes to the coded view.
    item("MnuCopier")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), placeholder);
    expectView(false);

    enterMessage(QStringLiteral("ab\ncd"));
    tabCode->setTabSelected(4);
    cmdValid(3)->click();
    type(QStringLiteral("!"));
    // Back to the message to encode, so that the box shows "ab" and "cd" while the coded message
    // is "dc", "ba!". A copy of the visible text would be caught.
    item("MnuMessACoder")->trigger();
    item("MnuCopier")->trigger();
    // The clipboard takes the platform's line breaks.
#ifdef Q_OS_WIN
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("dc\r\nba!"));
#else
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("dc\nba!"));
#endif
    // The coded message keeps its CR LF whatever the clipboard uses. The reversal also keeps the
    // pair in order; turning round single characters would give LF CR.
    EXPECT_EQ(window.MessCode(), QStringLiteral("dc\r\nba!"));
    expectView(false);
}

// The international look is a copy: the coded message keeps its backslashes.
TEST_F(Form1Shown, CopierAuFormatInternationalCopiesMorseAndBinaryForOtherTools) {
    QAction* international = item("MnuCopierInternational");
    EXPECT_EQ(international->text(),
              QStringLiteral("Copier le message codé au format international"));
    enterMessage(QStringLiteral("sos. a b"));
    cmdValid(0)->click();
    international->trigger();
    // One backslash, the end of a letter, becomes a space, and two, the end of a word, become a
    // slash. The three after "sos" become the full stop .-.-.- and a slash. The final one leaves
    // nothing behind.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("... --- ... .-.-.-  /  .-  /  -..."));
    EXPECT_EQ(window.MessCode(), QStringLiteral("...\\---\\...\\\\\\.-\\\\-...\\"));

    // Changing the code keeps the message to encode, so "sos. a b" is coded again without being
    // typed.
    tabCode->setTabSelected(5);
    cmdValid(4)->click();
    international->trigger();
    // Each letter is its rank in the alphabet in binary: s is 19, 10011; o is 15, 1111; b is 2,
    // 10. Here the full stop and its space give a double slash.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("10011 1111 10011  //  1  /  10"));

    // Other codes have no international look.
    tabCode->setTabSelected(4);
    // "sos. a b" turned round is "b a .sos", which is copied as it stands.
    cmdValid(3)->click();
    international->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("b a .sos"));
}

TEST_F(Form1Shown, CollerReplacesTheWholeMessageComposedWithItsLineBreaks) {
    enterMessage(QStringLiteral("ancien message"));
    // The cursor at the start and the coded view on screen are both traps: a paste at the cursor
    // would keep "ancien message", and one into the visible box would change the coded message.
    txtCode->moveCursor(QTextCursor::Start);
    item("MnuMessCode")->trigger();
    // "e" and a combining acute accent, lines ended the three usual ways: only the lone LF
    // changes, which codes as a CR LF does.
    QGuiApplication::clipboard()->setText(QStringLiteral("Cle\u0301\r\nun\rdeux\ntrois"));
    item("MnuColler")->trigger();
    // The e and its accent have become the single character é.
    EXPECT_EQ(window.MessACoder(), QStringLiteral("Clé\r\nun\rdeux\r\ntrois"));
    expectView(true);

    // An empty clipboard empties the message; it does not leave the former one in place.
    QGuiApplication::clipboard()->clear();
    item("MnuColler")->trigger();
    EXPECT_EQ(window.MessACoder(), QString());
    expectView(true);
}

TEST_F(Form1Shown, NouveauResetsBothMessagesAndKeepsCodeAndOptions) {
    tabCode->setTabSelected(2);
    // 7 differs from the starting shift of 0, so a panel that was reset would be noticed.
    window.shiftPanel().applySettings(QStringLiteral("7"), true);
    enterMessage(QStringLiteral("abc"));
    cmdValid(1)->click();
    type(QStringLiteral("edit"));
    item("MnuNouveau")->trigger();
    EXPECT_EQ(window.MessACoder(), QString());
    EXPECT_EQ(window.MessCode(), placeholder);
    expectView(true);
    expectCode(1);
    EXPECT_EQ(window.shiftPanel().shiftText(), QStringLiteral("7"));
    EXPECT_TRUE(window.shiftPanel().convertNumbers());
}

// Choosing a code, by its tab or its menu item, from the coded-message view.
struct ChoiceCase {
    const char* name;
    int code;
    bool byMenu;
};

class CodeChoice : public Form1Shown, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(CodeChoice, ShowsItsPanelAloneChecksItsItemAndBringsBackTheMessage) {
    const char* items[] = {"MnuMorse", "MnuDecal", "MnuInvers", "MnuRenvers", "MnuBinaire"};
    enterMessage(QStringLiteral("abc"));
    // Moves to the coded view first; without it the return to the message would be true from the
    // start.
    cmdValid(0)->click();
    if (GetParam().byMenu)
        item(items[GetParam().code])->trigger();
    else
        clickTab(tabCode, GetParam().code + 1);
    expectCode(GetParam().code);
    expectView(true);
    EXPECT_EQ(shown(), QStringLiteral("abc"));
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeChoice,
                         ::testing::Values(ChoiceCase{"MorseAgainByMenu", 0, true},
                                           ChoiceCase{"ShiftByMenu", 1, true},
                                           ChoiceCase{"ReversedAlphabetByTab", 2, false},
                                           ChoiceCase{"ReversedTextByMenu", 3, true},
                                           ChoiceCase{"BinaryByTab", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 96 dpi, 15 twips make a pixel; an inner height of 560 pixels gives whole pixels everywhere.
TEST_F(Form1Shown, PlacesTheControlsAndEveryButtonFourPixelsFromItsPanelsCorner) {
    resizeInner(800, 560);
    // From top to bottom the rows are 22 + 140 + 49 + 22 + 327 = 560 pixels. The message box takes
    // a quarter of the height, and the panel what is left.
    EXPECT_EQ(tabMess->geometry(), QRect(0, 0, 800, 22));
    EXPECT_EQ(txtCode->geometry(), QRect(0, 22, 800, 140));
    EXPECT_EQ(control(QStringLiteral("TxtConseils"))->geometry(), QRect(40, 162, 760, 49));
    // The 32-pixel picture is centred on the 49-pixel advice row: 9 pixels above it and 8 below.
    EXPECT_EQ(control(QStringLiteral("PctConseils"))->geometry(), QRect(4, 171, 32, 32));
    EXPECT_EQ(tabCode->geometry(), QRect(0, 211, 800, 22));
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(pctCode(n)->geometry(), QRect(0, 233, 800, 327)) << n;
        // Relative to the panel, not the window: 676 + 120 is 4 short of the width 800, and 296 +
        // 27 is 4 short of the height 327.
        EXPECT_EQ(cmdValid(n)->geometry(), QRect(676, 296, 120, 27)) << n;
    }
}

TEST_F(Form1Shown, RowsMeetWithoutGapsAtAnySize) {
    // Heights that do not divide by four, so that a row's edge falls on a fraction of a pixel.
    // Rounding heights and positions separately could open a gap or make rows overlap.
    for (int height : {561, 562, 563, 701}) {
        resizeInner(777, height);
        // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1 to reach
        // the next one.
        EXPECT_EQ(txtCode->geometry().bottom() + 1,
                  control(QStringLiteral("TxtConseils"))->geometry().top());
        EXPECT_EQ(tabCode->geometry().bottom() + 1, pctCode(0)->geometry().top());
        EXPECT_EQ(pctCode(0)->geometry().bottom() + 1, height);
    }
}

TEST_F(Form1Shown, AWindowTooLowForThePanelsLeavesThemTheirHeight) {
    // Gives the panels their 327 pixels before the window shrinks; the checks below rely on this
    // height.
    resizeInner(800, 560);
    resizeInner(800, 100);
    EXPECT_EQ(txtCode->height(), 25);
    // 22 + 25 + 49 + 22 = 118 is already below the window's 100 pixels, so nothing is left for the
    // panel. It keeps 327 and runs past the bottom edge.
    EXPECT_EQ(pctCode(2)->geometry(), QRect(0, 118, 800, 327));
    EXPECT_EQ(cmdValid(2)->geometry(), QRect(676, 296, 120, 27));
    resizeInner(400, 560);
    EXPECT_EQ(pctCode(2)->geometry(), QRect(0, 233, 400, 327));
    // The button follows the right edge: 400 - 120 - 4 = 276.
    EXPECT_EQ(cmdValid(2)->geometry(), QRect(276, 296, 120, 27));
}

TEST_F(Form1Shown, ClosingRaisesUnloadedOnceAndCloses) {
    int unloaded = 0;
    QObject::connect(&window, &Form1::unloaded, [&] { ++unloaded; });
    item("MnuQuitter")->trigger();
    // A count rather than a flag, so that a signal raised twice during one closing fails.
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace talvirance
