// The decoding and shift-key dialogs by themselves: decoding as the user types
// with each look and the automatic one, the ranking of the keys, and the copy
// of a whole reading to the clipboard.
#include "app/decodingdialog.h"
#include "app/linebreaks.h"
#include "app/shiftkeydialog.h"
#include "app/shiftpanel.h"
#include "engine/coding/pipelines.h"
#include "shell_testing.h"
#include "toolsmenu_testing.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>

namespace talvirance {
namespace {

using testing::boxText;
using testing::builtTables;
using testing::child;
using testing::settle;

// Codes the sample with the engine itself, so the dialog is tested against what ValiderMorse
// really writes. In `look` the first value exchanges the two signs and the second writes them as
// binary, as the cases of AutomaticLook show.
QString morse(const char* message, MorseOptions look) {
    return QString::fromStdString(ValiderMorse(builtTables(), message, look).text);
}

// The same for binary: the first value answers to OptZeroUn in the dialog, the second to
// OptAppMorse.
QString binary(const char* message, BinaireOptions look) {
    return QString::fromStdString(ValiderBinaire(builtTables(), message, look).text);
}

// Each test calls open() before anything else, because control(), decoded() and unknownCount()
// dereference `dialog`, which is null until then.
class DecodingTest : public ::testing::Test {
protected:
    DialogDecodage& open(const QString& code, bool binaire = false) {
        dialog = std::make_unique<DialogDecodage>(builtTables(), code, binaire, Twips(96), &owner);
        dialog->show();
        return *dialog;
    }
    template <typename T> T* control(const char* name) const { return child<T>(*dialog, name); }
    QString decoded() const { return boxText(*dialog, "TxtDecode"); }
    QString unknownCount() const { return control<QLabel>("LblInconnus")->text(); }

    // Declared before `dialog`, so it is destroyed after it: members go in reverse order, and the
    // dialog was given a pointer to this widget.
    QWidget owner;
    std::unique_ptr<DialogDecodage> dialog;
};

// One coded text with the two check boxes that describe its look. The codes are computed when the
// cases are built, before any fixture exists; builtTables() allows this because it builds its
// tables on first use.
struct LookCase {
    const char* name;
    QString code;
    // Opens the dialog on the right code, and so settles which pair of options the row may name:
    // OptTiTa and OptAppBinaire for Morse, OptZeroUn and OptAppMorse for binary.
    bool binaire;
    // The look that the automatic choice must find and show.
    const char* firstOption;
    bool first;
    const char* secondOption;
    bool second;
};

class AutomaticLook : public DecodingTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(AutomaticLook, FindsTheLookOfTheCodeAndShowsIt) {
    const LookCase& row = GetParam();
    open(row.code, row.binaire);
    EXPECT_TRUE(control<QCheckBox>("OptAuto")->isChecked());
    // Read without settle(): a text given to the constructor is decoded by the time open()
    // returns, unlike one typed later. It comes back in capitals because neither code keeps the
    // case.
    EXPECT_EQ(decoded(), QStringLiteral("RENDEZ VOUS AU CHALET."));
    EXPECT_EQ(unknownCount(), QStringLiteral("Aucun groupe inconnu"));
    auto* first = control<QCheckBox>(row.firstOption);
    auto* second = control<QCheckBox>(row.secondOption);
    EXPECT_EQ(first->isChecked(), row.first);
    EXPECT_EQ(second->isChecked(), row.second);
    // What the automatic choice shows is no choice of the user's.
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());

    // Leaving the automatic choice keeps the look found.
    control<QCheckBox>("OptAuto")->click();
    // Runs whatever the click put off, so the text checked below is not just one that still waits
    // to be read again.
    settle();
    EXPECT_TRUE(first->isEnabled());
    EXPECT_EQ(decoded(), QStringLiteral("RENDEZ VOUS AU CHALET."));
}

INSTANTIATE_TEST_SUITE_P(
    Outils, AutomaticLook,
    ::testing::Values(LookCase{"MorsePlain", morse("Rendez vous au chalet.", {}), false, "OptTiTa",
                               false, "OptAppBinaire", false},
                      LookCase{"MorseSignsExchanged",
                               morse("Rendez vous au chalet.", {true, false}), false, "OptTiTa",
                               true, "OptAppBinaire", false},
                      LookCase{"MorseAsBinary", morse("Rendez vous au chalet.", {false, true}),
                               false, "OptTiTa", false, "OptAppBinaire", true},
                      LookCase{"BinaryPlain", binary("Rendez vous au chalet.", {}), true,
                               "OptZeroUn", false, "OptAppMorse", false},
                      LookCase{"BinaryBothOptions", binary("Rendez vous au chalet.", {true, true}),
                               true, "OptZeroUn", true, "OptAppMorse", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The box is filled in three steps without being cleared: keyClicks() leaves the caret at the end,
// so each call adds to the code already there.
TEST_F(DecodingTest, DecodesLiveAsTheUserTypesAndCountsUnknownGroups) {
    open(QString());
    EXPECT_EQ(decoded(), QString());
    EXPECT_EQ(unknownCount(), QStringLiteral("Aucun groupe inconnu"));

    auto* box = control<QPlainTextEdit>("TxtMessage");
    // Coded with the signs exchanged, so that the automatic choice has to tick OptTiTa while the
    // text is being typed.
    QTest::keyClicks(box, morse("Bonjour", {true, false}));
    // The keystrokes are taken together: the decoding runs once they are handled.
    EXPECT_EQ(decoded(), QString());
    settle();
    EXPECT_EQ(decoded(), QStringLiteral("BONJOUR"));
    EXPECT_TRUE(control<QCheckBox>("OptTiTa")->isChecked());

    // The backslash ends the group. An unknown group is shown in brackets with its signs as typed,
    // even though the letters before it are read with the signs exchanged.
    QTest::keyClicks(box, QStringLiteral("..--..--\\"));
    settle();
    EXPECT_EQ(decoded(), QStringLiteral("BONJOUR[..--..--]"));
    EXPECT_EQ(unknownCount(), QStringLiteral("1 groupe inconnu"));
    QTest::keyClicks(box, QStringLiteral("-------\\"));
    settle();
    EXPECT_EQ(unknownCount(), QStringLiteral("2 groupes inconnus"));
}

// What the reading guessed shows under the text, and goes when the code needs no guess.
TEST_F(DecodingTest, SaysHowTheCodeWasRead) {
    const auto guesses = [this] {
        return control<QLabel>("LblLecture")->text();
    };
    // A layout the engine does not write: spaces part the letters and a slash parts the words,
    // with typographic dots and dashes inside guillemets. Each of these must leave its own remark
    // in LblLecture, hence contains() below.
    open(QStringLiteral("« ··· −−− ···/···· · ·−·· ·−−· »"));
    EXPECT_EQ(decoded(), QStringLiteral("SOS HELP"));
    EXPECT_TRUE(guesses().contains(QStringLiteral("Signes typographiques")));
    EXPECT_TRUE(guesses().contains(QStringLiteral("Guillemets")));
    EXPECT_TRUE(guesses().contains(QStringLiteral("Disposition devinée")));

    // The text and the code are both changed before settle(), so what is checked is the reading of
    // the final state. As ASCII bytes, 01001000 is 72, "H", and 01101001 is 105, "i"; the case
    // survives here.
    control<QPlainTextEdit>("TxtMessage")->setPlainText(QStringLiteral("01001000 01101001"));
    control<QRadioButton>("OptBinaire")->setChecked(true);
    settle();
    EXPECT_EQ(decoded(), QStringLiteral("Hi"));
    EXPECT_TRUE(guesses().contains(QStringLiteral("lu comme des octets ASCII")));

    // The engine's own binary needs no guess, so the remarks left by the two earlier readings must
    // be gone.
    control<QPlainTextEdit>("TxtMessage")->setPlainText(binary("Salut", {}));
    settle();
    EXPECT_EQ(decoded(), QStringLiteral("SALUT"));
    EXPECT_EQ(guesses(), QString());
}

TEST_F(DecodingTest, ManualLookReadsWithTheOptionsOfTheChosenCodeOnly) {
    open(morse("sos", {true, false}));
    control<QCheckBox>("OptAuto")->click();
    auto* tiTa = control<QCheckBox>("OptTiTa");
    // An assertion that stops the test, because the click that follows toggles the box: from an
    // unticked box it would set the option instead of removing it.
    ASSERT_TRUE(tiTa->isChecked());
    tiTa->click();
    settle();
    // The signs read the other way round: S and O exchanged.
    EXPECT_EQ(decoded(), QStringLiteral("OSO"));

    // The Morse text stays in the box and is now read as binary: its three letters become three
    // unknown groups. The automatic choice is still off, so only the options of the chosen code
    // can be used.
    control<QRadioButton>("OptBinaire")->click();
    settle();
    EXPECT_FALSE(tiTa->isEnabled());
    EXPECT_TRUE(control<QCheckBox>("OptZeroUn")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>("OptAppMorse")->isEnabled());
    EXPECT_EQ(unknownCount(), QStringLiteral("3 groupes inconnus"));
}

// Gives the dialog a real ShiftPanel, so the tests can see what it writes there. The callback only
// counts its calls, in place of a window that would change tabs.
class ShiftKeyTest : public ::testing::Test {
protected:
    ShiftKeyTest() { shifts.fillPresets(); }

    DialogCle& open(const QString& message) {
        dialog = std::make_unique<DialogCle>(
            builtTables(), message, shifts, [this] { ++shiftCodeChosen; }, Twips(96), &owner);
        dialog->show();
        return *dialog;
    }
    QTreeWidget* list() const { return child<QTreeWidget>(*dialog, "LstCles"); }
    QCheckBox* numbers() const { return child<QCheckBox>(*dialog, "OptNombres"); }
    void click(const char* button) const { child<QPushButton>(*dialog, button)->click(); }

    // The order of these members matters: `shifts` is built from `boxes`, `owner`, `panel` and
    // `cmdValid`, which must exist first, and `dialog` comes last so that it is destroyed before
    // the panel it refers to. `panel` and `cmdValid` are freed by their Qt parents.
    testing::RecordingBoxes boxes;
    QWidget owner;
    QWidget* panel = new QWidget(&owner);
    QPushButton* cmdValid = new QPushButton(QStringLiteral("Valider >>"), panel);
    ShiftPanel shifts{panel, cmdValid, &owner, Twips(96), boxes};
    int shiftCodeChosen = 0;
    std::unique_ptr<DialogCle> dialog;
};

const char* const sentence = "Les patrouilles se retrouvent au grand chêne avant midi";

// `shift` is the text of the shift field, sign included, such as "10" or "-4".
QString shifted(const char* message, const char* shift, bool numbers) {
    return QString::fromStdString(ValiderDecalage(builtTables(), message, {shift, numbers}).text);
}

// The same key in two notations. With shift 10, A (1) becomes K (11), hence "A->K"; with shift -4
// and numbers, E (5) becomes 1, hence "E->1", and K (11) becomes 7.
struct KeyCase {
    const char* name;
    const char* shift;
    bool numbers;
    const char* scoutKey;
};

class RankedKeys : public ShiftKeyTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(RankedKeys, PutTheKeyThatCodedTheMessageFirst) {
    const KeyCase& row = GetParam();
    open(shifted(sentence, row.shift, row.numbers));
    // A numbers message is recognised by its digits.
    EXPECT_EQ(numbers()->isChecked(), row.numbers);
    ASSERT_EQ(list()->topLevelItemCount(), 26);
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0));
    EXPECT_EQ(list()->topLevelItem(0)->text(0), QString::fromLatin1(row.scoutKey));
    // The case is ignored because a numbers message cannot carry it: its reading comes back in
    // capitals.
    EXPECT_TRUE(list()->topLevelItem(0)->text(1).startsWith(QStringLiteral("les patrouilles se"),
                                                            Qt::CaseInsensitive))
        << list()->topLevelItem(0)->text(1).toStdString();

    click("CmdCoder");
    // The key must come back as it was first written: -4, not 22, which is the same shift modulo
    // 26.
    EXPECT_EQ(shifts.shiftText(), QString::fromLatin1(row.shift));
    EXPECT_EQ(shifts.convertNumbers(), row.numbers);
    EXPECT_EQ(shiftCodeChosen, 1);
    EXPECT_FALSE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Outils, RankedKeys,
                         ::testing::Values(KeyCase{"LettersAToK", "10", false, "A->K"},
                                           KeyCase{"NumbersKTo7", "-4", true, "E->1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShiftKeyTest, RanksAgainWhenTheMessageOrTheOptionChanges) {
    open(QString());
    // An empty message has no digits to be recognised by, so the option is ticked by hand before
    // the typing.
    numbers()->click();
    QTest::keyClicks(child<QPlainTextEdit>(*dialog, "TxtMessage"),
                     shifted("on part demain matin", "0", true));
    settle();
    EXPECT_TRUE(list()->topLevelItem(0)->text(1).startsWith(QStringLiteral("ON PART DEMAIN")));
    // Unticks the option with the message unchanged: the same digits are now read as a letters
    // message, and the first row must stop making sense.
    numbers()->click();
    settle();
    EXPECT_FALSE(list()->topLevelItem(0)->text(1).startsWith(QStringLiteral("ON PART DEMAIN")));
}

TEST_F(ShiftKeyTest, CopiesTheWholeReadingOfTheChosenKey) {
    // Longer than the list shows, over two lines.
    const std::string message = std::string(sentence) + "\r\n" + sentence + ", " + sentence;
    open(shifted(message.c_str(), "3", false));
    // The list cuts a long reading and ends it with an ellipsis, so a copy taken from the row's
    // text would be incomplete.
    EXPECT_TRUE(list()->topLevelItem(0)->text(1).endsWith(QChar(0x2026)));
    // Emptied so that a text left by an earlier test cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    click("CmdCopier");
    // Coded with shift 0 rather than taken from `message`, so that anything the code itself
    // changes in the text is changed in the expected reading too.
    const QString whole =
        QString::fromStdString(ValiderDecalage(builtTables(), message, {"0", false}).text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), withPlatformLineBreaks(whole));
    EXPECT_TRUE(dialog->isVisible());

    // Another key, chosen in the list.
    list()->setCurrentItem(list()->topLevelItem(5));
    click("CmdCopier");
    EXPECT_NE(QGuiApplication::clipboard()->text(), withPlatformLineBreaks(whole));
    // Copying leaves the shift panel alone and the dialog open; CmdCoder is the button that sets
    // the key and closes.
    EXPECT_EQ(shifts.shiftText(), QStringLiteral("0"));
}

} // namespace
} // namespace talvirance
