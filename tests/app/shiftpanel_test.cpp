// The shift panel: the exchange between the preset list, the shift box and the
// numbers option, and the panel's keyboard order.
#include "app/shiftpanel.h"
#include "shell_testing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace talvirance {
namespace {

// Positions in the preset list, in the order that the first test checks. The prompt is an item
// like the others, at 0.
constexpr int prompt = 0, avocat = 1, cassette = 2, cassis = 3, detroit = 4;

class ShiftPanelTest : public ::testing::Test {
protected:
    // `focusOrder` reports object names, so the button needs one before the keyboard test. The
    // presets are filled in here because every index above refers to the filled list.
    ShiftPanelTest() {
        cmdValid->setObjectName(QStringLiteral("CmdValid(1)"));
        shifts.fillPresets();
    }

    // What QComboBox does when the user picks an item: the selection, then `activated`.
    void pick(int item) {
        // Setting the index alone does not emit `activated`. The signal also goes out when the
        // item was already current, which SamePresetTwice relies on.
        list->setCurrentIndex(item);
        emit list->activated(item);
    }

    // Checks all three controls each time, so a test also notices a change to the one that should
    // have stayed as it was.
    void expectSettings(const char* shift, bool numbers, int listed) {
        EXPECT_EQ(shiftBox->text(), QString::fromUtf8(shift));
        EXPECT_EQ(option->isChecked(), numbers);
        EXPECT_EQ(list->currentIndex(), listed);
    }

    testing::RecordingBoxes boxes;
    QWidget owner;
    QWidget* panel = new QWidget(&owner);
    QPushButton* cmdValid = new QPushButton(QStringLiteral("Valider >>"), panel);
    // The order of these members matters. `shifts` takes the panel, the button, the owner and the
    // boxes, so they come before it; the three lookups below search for controls by name and must
    // come after. On the way out `shifts` goes first, then `owner` deletes the panel and the
    // button as its children.
    ShiftPanel shifts{panel, cmdValid, &owner, Twips(96), boxes};
    QComboBox* list = panel->findChild<QComboBox*>(QStringLiteral("LstPreselect"));
    QLineEdit* shiftBox = panel->findChild<QLineEdit*>(QStringLiteral("TxtDecal"));
    QCheckBox* option = panel->findChild<QCheckBox*>(QStringLiteral("OptConvNombres"));
};

TEST_F(ShiftPanelTest, StartsAtZeroUntickedWithThePromptAndFourPresets) {
    expectSettings("0", false, prompt);
    const QStringList items{QStringLiteral("Sélectionnez une clé de codage"),
                            QStringLiteral("Avocat"), QStringLiteral("Cassette"),
                            QStringLiteral("Cassis"), QStringLiteral("Détroit")};
    // Stops here on a different count, since the loop reads `items` at every index of the list.
    ASSERT_EQ(list->count(), items.size());
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->itemText(i), items[i]);
    EXPECT_FALSE(list->isEditable());
}

// `picks` are made in order on a fresh panel; `shift`, `numbers` and `listed` are the state
// expected after the last one.
struct PresetCase {
    const char* name;
    std::vector<int> picks;
    const char* shift;
    bool numbers;
    int listed;
};

class PresetChoice : public ShiftPanelTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetChoice, WritesThePresetAndKeepsItListed) {
    for (int item : GetParam().picks)
        pick(item);
    expectSettings(GetParam().shift, GetParam().numbers, GetParam().listed);
}

// Writing a preset changes the shift box and the option, and by hand either change would send the
// list back to its prompt; here the preset must stay listed. Avocat after Cassette shows that a
// preset also unticks the option. Picking the prompt writes nothing: after Cassette, -4 and the
// tick remain.
INSTANTIATE_TEST_SUITE_P(
    Picks, PresetChoice,
    ::testing::Values(PresetCase{"CassetteFromTheStart", {cassette}, "-4", true, cassette},
                      PresetCase{"AvocatAfterCassette", {cassette, avocat}, "10", false, avocat},
                      PresetCase{"Cassis", {cassis}, "-5", true, cassis},
                      PresetCase{"DetroitAfterCassis", {cassis, detroit}, "-1", true, detroit},
                      PresetCase{"SamePresetTwice", {cassette, cassette}, "-4", true, cassette},
                      PresetCase{"PromptAtTheStart", {prompt}, "0", false, prompt},
                      PresetCase{"PromptAfterCassette", {cassette, prompt}, "-4", true, prompt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShiftPanelTest, PickingWithTheKeyboardWritesThePreset) {
    // A real key press, so the signal comes from QComboBox itself and not from pick(). One step
    // down from the prompt is Avocat.
    QTest::keyClick(list, Qt::Key_Down);
    expectSettings("10", false, avocat);
}

TEST_F(ShiftPanelTest, EditingTheShiftReturnsTheListToItsPromptAndLeavesTheOption) {
    pick(cassette);
    // The caret is put at the end so that the digit is added after the preset's text: "-4" becomes
    // "-41".
    QTest::keyClick(shiftBox, Qt::Key_End);
    QTest::keyClicks(shiftBox, QStringLiteral("1"));
    expectSettings("-41", true, prompt);

    pick(cassis);
    QTest::keyClick(shiftBox, Qt::Key_End);
    // Takes the 5 from "-5". The lone sign that remains is not a number, yet the box keeps it as
    // typed.
    QTest::keyClick(shiftBox, Qt::Key_Backspace);
    expectSettings("-", true, prompt);
}

TEST_F(ShiftPanelTest, TogglingTheOptionReturnsTheListToItsPromptAndLeavesTheShift) {
    pick(avocat);
    // Avocat leaves the option unticked and Détroit ticks it, so the two clicks cover both
    // directions.
    option->click();
    expectSettings("10", true, prompt);

    pick(detroit);
    option->click();
    expectSettings("-1", false, prompt);
}

TEST_F(ShiftPanelTest, SettingsFromTheDialogReturnTheListToItsPromptOnlyWhenTheyChangeSomething) {
    pick(cassette);
    // Exactly what Cassette has already written, so nothing changes and the preset stays listed.
    shifts.applySettings(QStringLiteral("-4"), true);
    expectSettings("-4", true, cassette);

    // Only the option differs here; after Avocat below only the shift does, from 10 to 4. Either
    // difference alone is enough to return the list to its prompt.
    shifts.applySettings(QStringLiteral("-4"), false);
    expectSettings("-4", false, prompt);

    pick(avocat);
    shifts.applySettings(QStringLiteral("4"), false);
    expectSettings("4", false, prompt);
    EXPECT_EQ(shifts.shiftText(), QStringLiteral("4"));
    EXPECT_FALSE(shifts.convertNumbers());
}

TEST_F(ShiftPanelTest, FocusMovesFromValiderThroughTheButtonTheShiftTheOptionToTheList) {
    // The walk starts on the button itself, which counts as the first of the five, and passes over
    // widgets that Tab does not reach.
    EXPECT_EQ(testing::focusOrder(cmdValid, 5),
              (std::vector<QString>{"CmdValid(1)", "Command1", "TxtDecal", "OptConvNombres",
                                    "LstPreselect"}));
}

TEST_F(ShiftPanelTest, ControlsStandAtTheirDesignPlaces) {
    // At 96 dots per inch a pixel is 15 twips.
    struct Place {
        const char* name;
        QRect pixels;
    };
    // These are design positions divided by 15: the list's left edge at 128 pixels stands for 1920
    // twips.
    for (const Place& place :
         {Place{"LstPreselect", {128, 16, 193, 21}}, Place{"TxtDecal", {76, 44, 33, 21}},
          Place{"OptConvNombres", {20, 68, 413, 17}}, Place{"Command1", {20, 96, 285, 21}}}) {
        const auto* widget = panel->findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->geometry(), place.pixels) << place.name;
    }
}

TEST_F(ShiftPanelTest, LabelsFollowTheSizeOfTheirTextWhenTheWindowsFontChanges) {
    for (const char* name : {"Label11", "Label1", "Label2"}) {
        auto* label = panel->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->size(), label->sizeHint()) << name;
    }
    auto* label = panel->findChild<QLabel*>(QStringLiteral("Label11"));
    const QPoint place = label->pos();
    const int narrowWidth = label->width();
    // The font is changed on the owner, not on the label, so the label has to follow a font that
    // it inherits.
    QFont larger = owner.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    owner.setFont(larger);
    // No events are processed between setFont() and this check, so the label must have its new
    // size by the time setFont() returns. Its corner stays put: it grows to the right and
    // downwards.
    EXPECT_GT(label->width(), narrowWidth);
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_EQ(label->pos(), place);
}

} // namespace
} // namespace talvirance
