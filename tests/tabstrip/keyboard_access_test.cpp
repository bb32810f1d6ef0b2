// Keyboard selection while the strip has the focus, the focus cue, and what assistive
// technologies see of the strip.
#include "strip_testing.h"
#include "tabstrip/ctltab_testing.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace tabstrip {
namespace {

using testing::Harness;

const QStringList fourTabs = {"Alpha", "Beta", "Gamma", "Delta"};

// The focus comes with the reason of the Tab key, which the cue tests depend on: a click also
// gives the focus, but shows no cue until a key is pressed.
void focus(Harness& h) {
    h.host.activateWindow();
    QApplication::setActiveWindow(&h.host);
    h.strip->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(h.strip->hasFocus());
}

// One key pressed with the tab `selected` chosen, counting from 1. `log` is the exact text of what
// the strip raised and painted, in order, so an empty one means that not even a repaint took
// place.
struct KeyCase {
    const char* name;
    int selected;
    Qt::Key key;
    int cancel;
    const char* log;
    int selectedAfter;
};

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, SelectThroughTheSetterAndStopAtTheEnds) {
    const KeyCase& c = GetParam();
    Harness h(400, fourTabs);
    focus(h);
    h.strip->setTabSelected(c.selected);
    // Empties the log of what the focus and the first selection wrote, so that only the key's
    // effects are compared.
    h.takeLog();
    // Set after the starting tab is chosen, or the veto would refuse that too.
    h.veto = [&](int) {
        return c.cancel;
    };
    QTest::keyClick(h.strip, c.key);
    EXPECT_EQ(h.takeLog(), c.log);
    EXPECT_EQ(h.strip->TabSelected(), c.selectedAfter);
}

// At either end the key does nothing, rather than wrap or click the same tab again. From a number
// off the list the key lands on the nearest tab: Left from 9 goes to 4, Right from 0 to 1. A veto
// still lets TabClick and a paint through, but no Change, and the selection stays at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Keys,
    ::testing::Values(
        KeyCase{"right", 2, Qt::Key_Right, 0, "TabClick 3, Change, paint", 3},
        KeyCase{"left", 2, Qt::Key_Left, 0, "TabClick 1, Change, paint", 1},
        KeyCase{"home", 3, Qt::Key_Home, 0, "TabClick 1, Change, paint", 1},
        KeyCase{"end", 1, Qt::Key_End, 0, "TabClick 4, Change, paint", 4},
        KeyCase{"right_at_the_last_tab", 4, Qt::Key_Right, 0, "", 4},
        KeyCase{"left_at_the_first_tab", 1, Qt::Key_Left, 0, "", 1},
        KeyCase{"home_on_the_first_tab", 1, Qt::Key_Home, 0, "", 1},
        KeyCase{"end_on_the_last_tab", 4, Qt::Key_End, 0, "", 4},
        KeyCase{"left_from_past_the_list", 9, Qt::Key_Left, 0, "TabClick 4, Change, paint", 4},
        KeyCase{"right_from_zero", 0, Qt::Key_Right, 0, "TabClick 1, Change, paint", 1},
        KeyCase{"veto", 2, Qt::Key_Right, 1, "TabClick 3, paint", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Twenty tabs can't all fit in 250 pixels, so End has to scroll for tab 20 to get a box, and Home
// has to scroll back to the start.
TEST(Keys, BringTheSelectedTabIntoView) {
    QStringList texts;
    for (int i = 1; i <= 20; ++i)
        texts << QStringLiteral("Onglet %1").arg(i);
    Harness h(250, texts);
    focus(h);
    QTest::keyClick(h.strip, Qt::Key_End);
    EXPECT_GT(ctlTabTesting::ScrollOffset(*h.strip), 0);
    EXPECT_FALSE(h.strip->tabRect(20).isEmpty());
    QTest::keyClick(h.strip, Qt::Key_Home);
    EXPECT_EQ(ctlTabTesting::ScrollOffset(*h.strip), 0);
}

// The log is not emptied after the focus, so anything the focus wrote would fail this too. The
// selected number stays 1 although no such tab exists.
TEST(Keys, AnEmptyStripIgnoresThem) {
    Harness h(300);
    focus(h);
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
        QTest::keyClick(h.strip, key);
    EXPECT_EQ(h.takeLog(), "");
    EXPECT_EQ(h.strip->TabSelected(), 1);
}

// The pixels where the strip as shown differs from its look without the focus; each must lie
// inside the selected tab's box.
int cuePixels(const Harness& h, const QImage& plain) {
    // The loops run over the size of `plain`, so the strip must not have been resized between the
    // two grabs.
    const QImage shown = h.strip->grab().toImage();
    const QRect box = h.strip->tabRect(h.strip->TabSelected());
    const qreal ratio = shown.devicePixelRatio();
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != shown.pixel(x, y)) {
                ++changed;
                // The grab counts device pixels and the box logical ones: at a ratio of 2, device
                // pixel 101 lies in logical pixel 50.
                EXPECT_TRUE(box.contains(int(x / ratio), int(y / ratio))) << x << "," << y;
            }
    return changed;
}

TEST(Focus, ByTheKeyboardCuedInsideTheSelectedTab) {
    Harness h(400, fourTabs);
    h.strip->setTabSelected(2);
    // A copy of its own, to compare with the retained image once the focus has come.
    const QImage retained = ctlTabTesting::retainedImage(*h.strip).copy();
    const QImage plain = h.strip->grab().toImage();
    focus(h);
    EXPECT_GT(cuePixels(h, plain), 10);
    // The cue is drawn over the retained image when the strip is shown, never into it.
    EXPECT_EQ(ctlTabTesting::retainedImage(*h.strip), retained);
}

// A click gives the strip the focus, so the keys then work on it; the cue shows only once a
// key is pressed, and stays when the focus comes back with the window.
TEST(Focus, AClickTakesItAndTheCueWaitsForAKey) {
    Harness h(400, fourTabs);
    h.host.activateWindow();
    QApplication::setActiveWindow(&h.host);
    const QPoint onThird(h.strip->tabRect(3).center().x(), 10);
    QTest::mouseClick(h.strip, Qt::LeftButton, {}, onThird);
    ASSERT_TRUE(h.strip->hasFocus());
    EXPECT_EQ(h.strip->TabSelected(), 3);
    // The first click also changed the selection, which changes pixels by itself. The look without
    // the focus is therefore taken with tab 3 already selected, and the second click can then add
    // nothing but a cue.
    h.strip->clearFocus();
    const QImage plainOnThird = h.strip->grab().toImage();
    QTest::mouseClick(h.strip, Qt::LeftButton, {}, onThird);
    ASSERT_TRUE(h.strip->hasFocus());
    EXPECT_EQ(cuePixels(h, plainOnThird), 0);

    h.takeLog();
    QTest::keyClick(h.strip, Qt::Key_Left);
    EXPECT_EQ(h.takeLog(), "TabClick 2, Change, paint");
    // The key moved the selection to tab 2, so the earlier picture no longer serves and a new one
    // is taken without the focus.
    h.strip->clearFocus();
    const QImage plainOnSecond = h.strip->grab().toImage();
    // The reason Qt gives when a window becomes active again. No key is pressed after it, so a cue
    // here shows that the strip remembered the earlier one.
    h.strip->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_GT(cuePixels(h, plainOnSecond), 10);
}

TEST(Accessibility, ATabListOfNamedTabsWithTheSelectedOneMarked) {
    Harness h(400, fourTabs);
    h.strip->setTabSelected(3);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(h.strip);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    ASSERT_EQ(list->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* tab = list->child(i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), fourTabs[i]);
        // Children count from 0 and tabs from 1, so selected tab 3 is child 2.
        EXPECT_EQ(bool(tab->state().selected), i == 2) << i;
        EXPECT_EQ(list->indexOfChild(tab), i);
        EXPECT_EQ(tab->parent(), list);
        // Both rect() and childAt() use screen coordinates, so the centre of a tab can be handed
        // straight back to find it.
        const QRect r = tab->rect();
        EXPECT_EQ(list->childAt(r.center().x(), r.center().y()), tab);
    }
    EXPECT_EQ(list->child(4), nullptr);

    // Pressing a tab selects it as a click would.
    h.takeLog();
    list->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(h.takeLog(), "TabClick 1, Change, paint");
    EXPECT_TRUE(list->child(0)->state().selected);

    // Children follow the list.
    h.strip->RemoveTab(1);
    EXPECT_EQ(list->childCount(), 3);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QLatin1String("Beta"));
}

// A tab with no room is still a child, so a reader can count and name it; only its state says that
// it isn't shown.
TEST(Accessibility, UndrawnTabsAreMarkedOffscreen) {
    Harness h(190, {"Alpha", "A tab far too wide for this strip"});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(h.strip);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_FALSE(list->child(0)->state().offscreen);
    EXPECT_TRUE(list->child(1)->state().offscreen);
}

} // namespace
} // namespace tabstrip
