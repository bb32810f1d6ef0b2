// Mouse handling: selection on release, the arrow buttons, the close zone, dragging, and the
// hover and press looks with the timer that removes the raised look.
#include "strip_testing.h"
#include "tabstrip/ctltab_testing.h"
#include "tabstrip/geometry.h"

#include <QCursor>
#include <QTimer>
#include <QTimerEvent>
#include <gtest/gtest.h>

namespace tabstrip {
namespace {

using testing::Harness;

// Row n holds the n-th name. The keys are the lower-case texts, as the drag test checks with
// "beta".
const QStringList fourTabs = {"Alpha", "Beta", "Gamma", "Delta"};

// Positions depend on the font's text widths, so the tests ask the strip for them instead of using
// fixed numbers. The strip gives the position as text, and an empty one becomes 0.
int leftOf(const Harness& h, int row) {
    return ctlTabTesting::tabLeft(*h.strip, row).toInt();
}

// One press and release at the same point. The x is a function because it can only be worked out
// once the strip is laid out, and pointerOver is the answer the strip gets when it asks whether
// the pointer is over it.
struct ReleaseCase {
    const char* name;
    int selected;
    std::function<double(const Harness&)> x;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    bool pointerOver;
    const char* log;
    int selectedAfter;
};

class Release : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(Release, SelectsTheTabUnderThePointer) {
    const ReleaseCase& c = GetParam();
    Harness h(400, fourTabs);
    h.strip->setTabSelected(c.selected);
    h.pointerOver = c.pointerOver;
    h.takeLog();
    // Worked out after the selection is set, so that it fits the layout the click will meet.
    const double x = c.x(h);
    h.press(x, c.button, c.modifiers);
    h.release(x, c.button, c.modifiers);
    EXPECT_EQ(h.takeLog(), c.log);
    EXPECT_EQ(h.strip->TabSelected(), c.selectedAfter);
}

// Five pixels in clears the three-pixel shift of the spans that follow the selected tab, so the
// point belongs to tab 3 whether tab 1 or tab 3 is selected.
const auto onTab3 = [](const Harness& h) {
    return leftOf(h, 3) + 5.0;
};

// The two numbers after a mouse event are the button (1 left, 2 right) and the modifiers (1 Shift,
// 2 Ctrl). The strip does its own work before it raises MouseUp, so the selection events come
// first. A release that selects no new tab still repaints, unless the pointer is elsewhere. Ctrl
// on the arrows turns the click into an ordinary release, which finds no tab at W - 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, Release,
    ::testing::Values(ReleaseCase{"left_click_on_another_tab",
                                  1,
                                  onTab3,
                                  Qt::LeftButton,
                                  {},
                                  true,
                                  "MouseDown 1 0, TabClick 3, Change, paint, MouseUp 1 0",
                                  3},
                      ReleaseCase{"click_on_selected_tab_only_repaints",
                                  3,
                                  onTab3,
                                  Qt::LeftButton,
                                  {},
                                  true,
                                  "MouseDown 1 0, paint, MouseUp 1 0",
                                  3},
                      ReleaseCase{"right_button_selects_like_a_left_click",
                                  1,
                                  onTab3,
                                  Qt::RightButton,
                                  {},
                                  true,
                                  "MouseDown 2 0, TabClick 3, Change, paint, MouseUp 2 0",
                                  3},
                      ReleaseCase{"shift_click_selects_too", 1, onTab3, Qt::LeftButton,
                                  Qt::ShiftModifier, true,
                                  "MouseDown 1 1, TabClick 3, Change, paint, MouseUp 1 1", 3},
                      ReleaseCase{"right_of_the_last_tab_repaints",
                                  1,
                                  [](const Harness&) { return 300.0; },
                                  Qt::LeftButton,
                                  {},
                                  true,
                                  "MouseDown 1 0, paint, MouseUp 1 0",
                                  1},
                      ReleaseCase{"ctrl_click_on_the_arrows_is_a_tab_release", 1,
                                  [](const Harness& h) { return h.width() - 24.0; }, Qt::LeftButton,
                                  Qt::ControlModifier, true, "MouseDown 1 2, paint, MouseUp 1 2",
                                  1},
                      ReleaseCase{"pointer_elsewhere_only_passes_the_events_on",
                                  1,
                                  onTab3,
                                  Qt::LeftButton,
                                  {},
                                  false,
                                  "MouseDown 1 0, MouseUp 1 0",
                                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Release, SpansAfterTheSelectedTabAreShiftedByThree) {
    Harness h(400, fourTabs);
    // Tab 2's first two pixels still belong to the selected tab 1.
    h.release(leftOf(h, 2) + 2);
    EXPECT_EQ(h.strip->TabSelected(), 1);
    // Past the three-pixel shift the point belongs to tab 2. No press comes first in this test:
    // the release alone decides the selection.
    h.release(leftOf(h, 2) + 4);
    EXPECT_EQ(h.strip->TabSelected(), 2);
}

TEST(Release, AnUndrawnTabCanBeHitInTheBlankStretch) {
    Harness h(190, {"A", "A tab far too wide for this strip"});
    const int undrawn = ctlTabTesting::FirstUndrawn(*h.strip);
    // The rest only makes sense if tab 1 fits and tab 2 does not, so the test stops here
    // otherwise.
    ASSERT_EQ(undrawn, 2);
    // Clear of the selected tab's span, which ends 3 pixels into its neighbour's step.
    const double x = leftOf(h, undrawn) + 4.0;
    // The point must stay left of the button area, or the release would be taken as a click there.
    ASSERT_LT(x, h.width() - 50);
    h.release(x);
    EXPECT_EQ(h.strip->TabSelected(), undrawn);
}

// Eight tabs on a strip where only the first few fit.
struct ArrowCase {
    const char* name;
    int tabs;
    int selected;
    int scrollOffset; // reached first with the right arrow
    bool right;
    int cancel;
    const char* log;
    int selectedAfter;
    int scrollAfter;
};

class Arrows : public ::testing::TestWithParam<ArrowCase> {};

// The texts have nearly the same width, so a 220 pixel strip shows several of them but not all
// eight.
QStringList tabsNamed(int n) {
    QStringList texts;
    for (int i = 1; i <= n; ++i)
        texts << QStringLiteral("Tab %1").arg(i);
    return texts;
}

TEST_P(Arrows, StepTheSelectionAndScroll) {
    const ArrowCase& c = GetParam();
    Harness h(220, tabsNamed(c.tabs));
    // Each click steps the selection, and the strip starts to scroll once the selection reaches an
    // undrawn tab. The wanted offset must be within reach of the tab count, or this loop would not
    // end.
    while (ctlTabTesting::ScrollOffset(*h.strip) < c.scrollOffset)
        h.click(h.width() - 24);
    // The clicks above have moved the selection, so the case's own starting tab is set afterwards.
    h.strip->setTabSelected(c.selected);
    h.takeLog();
    h.veto = [&](int) {
        return c.cancel;
    };
    // 24 pixels from the right edge lies on the right button, 39 on the left one.
    h.click(h.width() - (c.right ? 24 : 39));
    EXPECT_EQ(h.takeLog(), c.log);
    EXPECT_EQ(h.strip->TabSelected(), c.selectedAfter);
    EXPECT_EQ(ctlTabTesting::ScrollOffset(*h.strip), c.scrollAfter);
}

// A step goes to the next or previous tab but is kept within the list: 9 on three tabs becomes 3,
// and 1 on an empty strip becomes 0. Unlike the setter, an arrow stores the selection even when
// TabClick is cancelled, and only Change is left out. A scroll offset of n makes tab n + 1 the
// first one drawn, so stepping left from tab 3 at offset 3 selects tab 2 and sets the offset to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arrows,
    ::testing::Values(
        ArrowCase{"right_steps_within_the_drawn_tabs", 8, 1, 0, true, 0,
                  "MouseDown 1 0, TabClick 2, Change, paint, paint, MouseUp 1 0", 2, 0},
        ArrowCase{"right_on_the_last_tab_does_nothing", 3, 3, 0, true, 0,
                  "MouseDown 1 0, MouseUp 1 0", 3, 0},
        ArrowCase{"left_on_the_first_tab_does_nothing", 8, 1, 0, false, 0,
                  "MouseDown 1 0, MouseUp 1 0", 1, 0},
        ArrowCase{"left_steps_back", 8, 3, 0, false, 0,
                  "MouseDown 1 0, TabClick 2, Change, paint, paint, MouseUp 1 0", 2, 0},
        ArrowCase{"left_onto_a_tab_scrolled_off_brings_it_first", 8, 3, 3, false, 0,
                  "MouseDown 1 0, TabClick 2, Change, paint, paint, MouseUp 1 0", 2, 1},
        ArrowCase{"veto_suppresses_only_change", 8, 1, 0, true, 1,
                  "MouseDown 1 0, TabClick 2, paint, paint, MouseUp 1 0", 2, 0},
        ArrowCase{"right_on_an_empty_strip_selects_zero", 0, 1, 0, true, 0,
                  "MouseDown 1 0, TabClick 0, Change, paint, paint, MouseUp 1 0", 0, 0},
        ArrowCase{"left_from_zero_selects_one", 0, 0, 0, false, 0,
                  "MouseDown 1 0, TabClick 1, Change, paint, paint, MouseUp 1 0", 1, 0},
        ArrowCase{"selection_past_the_list_comes_back_to_the_last_tab", 3, 9, 0, true, 0,
                  "MouseDown 1 0, TabClick 3, Change, paint, paint, MouseUp 1 0", 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Arrows, RightOntoTheFirstUndrawnTabScrollsByOne) {
    Harness h(220, tabsNamed(8));
    const int undrawn = ctlTabTesting::FirstUndrawn(*h.strip);
    // At least two tabs must be drawn and at least one must lie beyond the first undrawn tab, so
    // that a single scrolling step can be told from reaching the end.
    ASSERT_GT(undrawn, 2);
    ASSERT_LT(undrawn, 8);
    // Selects the last drawn tab, so the next step to the right lands on the first one that does
    // not show.
    h.strip->setTabSelected(undrawn - 1);
    h.click(h.width() - 24);
    EXPECT_EQ(h.strip->TabSelected(), undrawn);
    EXPECT_EQ(ctlTabTesting::ScrollOffset(*h.strip), 1);
    // With offset 1, tab 2 is the first one drawn and takes the starting position, 7 pixels from
    // the left.
    EXPECT_EQ(ctlTabTesting::tabLeft(*h.strip, 2), QLatin1String("7"));
    EXPECT_GT(ctlTabTesting::FirstUndrawn(*h.strip), undrawn);
    // Scrolling keeps going one tab at a time up to the last tab.
    for (int i = 0; i < 10; ++i)
        h.click(h.width() - 24);
    // Ten clicks are more than the steps left, and the surplus ones do nothing on the last tab. A
    // first undrawn tab of 9 means that the strip shows everything up to tab 8.
    EXPECT_EQ(h.strip->TabSelected(), 8);
    EXPECT_EQ(ctlTabTesting::FirstUndrawn(*h.strip), 9);
}

// A tab wide enough to fit only when drawn first: one scrolling step of the rule is not
// enough to show it, the arrow scrolls on until it shows.
TEST(Arrows, ScrollOnUntilTheSelectedTabShows) {
    Harness h(220, {"A", "B", "C"});
    // The button area takes 55 pixels and the first tab starts at 7, which leaves 220 - 55 - 7 =
    // 158 for a tab drawn first.
    const double room = h.width() - 55 - 7;
    QString wide = QStringLiteral("W");
    // Stops at the last text that still fits, so the result is the widest run of W that can be
    // shown at all.
    while (h.bold(wide + QLatin1Char('W')) <= room)
        wide += QLatin1Char('W');
    // Confirms that the wide tab does not fit behind even one short tab. Only the offset that puts
    // it first can show it.
    ASSERT_GT(h.bold(wide) + h.bold(QStringLiteral("C")) + 6, room);
    h.strip->AddTab(wide, QStringLiteral("wide"));
    h.strip->setTabSelected(3);
    ASSERT_EQ(ctlTabTesting::FirstUndrawn(*h.strip), 4);
    // The cancel answer keeps Change away. The step and the scrolling must happen all the same.
    h.veto = [](int) {
        return 1;
    };

    h.click(h.width() - 24);
    EXPECT_EQ(h.strip->TabSelected(), 4);
    // Offsets 1 and 2 would still draw C, or B and C, in front of the wide tab. Only at offset 3
    // is tab 4 the first one.
    EXPECT_EQ(ctlTabTesting::ScrollOffset(*h.strip), 3);
    EXPECT_FALSE(h.strip->tabRect(4).isEmpty());

    // Back to the left, the tab before it is brought first, as the rule has it.
    h.click(h.width() - 39);
    EXPECT_EQ(h.strip->TabSelected(), 3);
    // Tab 3 comes first at offset 2, which is its number less one.
    EXPECT_EQ(ctlTabTesting::ScrollOffset(*h.strip), 2);
}

TEST(Arrows, BetweenTheButtonsNothingHappens) {
    Harness h(220, tabsNamed(4));
    // On this 220 pixel strip these are x 172, left of both buttons, 188.5, in the gap between
    // them, and 218, right of the close zone. The strip neither steps nor repaints and just passes
    // the release on.
    for (const double x : {h.width() - 48.0, h.width() - 31.5, h.width() - 2.0}) {
        h.release(x);
        EXPECT_EQ(h.takeLog(), "MouseUp 1 0") << x;
    }
}

TEST(CloseZone, OnlyRaisesCloseTabBoundToTheSelection) {
    Harness h(300, fourTabs);
    h.strip->setTabSelected(2);
    h.takeLog();
    h.click(h.width() - 10);
    EXPECT_EQ(h.takeLog(), "MouseDown 1 0, CloseTab 2, MouseUp 1 0");
    // The strip only reports the wish to close. Removing the tab is left to the host's handler.
    EXPECT_EQ(h.strip->TabCount(), 4);

    // The argument is a reference to the selection itself, so a handler that writes to it moves
    // the selection. The harness's handler was connected earlier and still logs the old value, 2.
    QObject::connect(h.strip, &ctlTab::CloseTab, [](int& TabPos) { TabPos = 4; });
    h.release(h.width() - 10);
    EXPECT_EQ(h.takeLog(), "CloseTab 2, MouseUp 1 0");
    // Writing through the reference bypasses the setter, which is why the log above has no
    // TabClick, Change or paint although the selection is now 4.
    EXPECT_EQ(h.strip->TabSelected(), 4);
}

TEST(Drag, TheSelectedTabTravelsOnePlacePerMove) {
    Harness h(400, fourTabs);
    h.strip->setMoveable(true);
    h.strip->setTabSelected(2);
    // The press must hit the selected tab for the drag to start. It stores the x, and that marks
    // the drag as armed.
    h.press(leftOf(h, 2) + 3);
    EXPECT_EQ(ctlTabTesting::DragStartX(*h.strip), leftOf(h, 2) + 3);
    h.takeLog();

    // The pointer has to be more than 10 pixels past the left edge of the next tab. At exactly 10
    // the host just gets the move.
    h.move(leftOf(h, 3) + 10, Qt::LeftButton); // not yet 10 pixels past
    EXPECT_EQ(h.takeLog(), "MouseMove 1 0");
    h.move(leftOf(h, 3) + 11, Qt::LeftButton);
    // The exchange is announced as a click on the new place, 3, and the strip finishes it before
    // it passes the move on.
    EXPECT_EQ(h.takeLog(), "TabClick 3, Change, paint, MouseMove 1 0");
    // Beta and Gamma have changed places with text and key together, and the selection went along
    // with Beta.
    EXPECT_EQ(h.strip->TabText(3), QLatin1String("Beta"));
    EXPECT_EQ(h.strip->TabKey(3), QLatin1String("beta"));
    EXPECT_EQ(h.strip->TabText(2), QLatin1String("Gamma"));

    // A far move still makes one step only.
    h.move(330, Qt::LeftButton);
    EXPECT_EQ(h.strip->TabSelected(), 4);
    // Beta is in the last place now, with no tab after it to change with, so a further move to the
    // right has no effect.
    h.move(340, Qt::LeftButton);
    EXPECT_EQ(h.strip->TabSelected(), 4);
    EXPECT_EQ(h.strip->TabText(4), QLatin1String("Beta"));

    // Back to the left, as far as the first place and no further.
    for (int i = 0; i < 5; ++i)
        h.move(1, Qt::LeftButton);
    // Beta needs three of the five moves to get from place 4 to 1. The other two find no place
    // before the first and do nothing.
    EXPECT_EQ(h.strip->TabSelected(), 1);
    EXPECT_EQ(h.strip->TabText(1), QLatin1String("Beta"));
    EXPECT_EQ(h.strip->TabText(2), QLatin1String("Alpha"));

    h.release(1);
    EXPECT_EQ(ctlTabTesting::DragStartX(*h.strip), -1);
    h.takeLog();
    // The button is still reported as held, but the release has set the start x back to -1, so the
    // move is passed on and nothing is dragged.
    h.move(300, Qt::LeftButton);
    EXPECT_EQ(h.takeLog(), "MouseMove 1 0");
}

TEST(Drag, AVetoLeavesTheTabsSwapped) {
    Harness h(400, fourTabs);
    h.strip->setMoveable(true);
    h.strip->setTabSelected(2);
    h.press(leftOf(h, 2) + 3);
    // Installed only now, since it would have cancelled the selection of tab 2 above as well.
    h.veto = [](int) {
        return 1;
    };
    h.move(leftOf(h, 3) + 11, Qt::LeftButton);
    // The tabs change places before TabClick asks, and the cancel does not undo that. Only the
    // selection stays at 2, which now holds Gamma instead of the dragged Beta.
    EXPECT_EQ(h.strip->TabSelected(), 2);
    EXPECT_EQ(h.strip->TabText(2), QLatin1String("Gamma"));
    EXPECT_EQ(h.strip->TabText(3), QLatin1String("Beta"));
}

// The three conditions a drag depends on: the strip allows it, the pointer is over the strip, and
// no modifier key is held.
struct NoDragCase {
    const char* name;
    bool moveable;
    bool pointerOver;
    Qt::KeyboardModifiers modifiers;
};

class NoDrag : public ::testing::TestWithParam<NoDragCase> {};

TEST_P(NoDrag, TabsKeepTheirOrder) {
    const NoDragCase& c = GetParam();
    Harness h(400, fourTabs);
    h.strip->setMoveable(c.moveable);
    h.strip->setTabSelected(2);
    h.pointerOver = c.pointerOver;
    h.press(leftOf(h, 2) + 3, Qt::LeftButton, c.modifiers);
    // A far move to each side, so that a wrongly started drag would show whichever neighbour it
    // exchanged with.
    h.move(330, Qt::LeftButton, c.modifiers);
    h.move(1, Qt::LeftButton, c.modifiers);
    EXPECT_EQ(h.strip->TabText(2), QLatin1String("Beta"));
    EXPECT_EQ(h.strip->TabSelected(), 2);
}

// Each case breaks exactly one condition and keeps the other two, so a failure points to the check
// that is missing.
INSTANTIATE_TEST_SUITE_P(Cases, NoDrag,
                         ::testing::Values(NoDragCase{"not_moveable", false, true, {}},
                                           NoDragCase{"pointer_elsewhere", true, false, {}},
                                           NoDragCase{"modifier_held", true, true,
                                                      Qt::ShiftModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drag, TurningMoveableOffStopsAnArmedDrag) {
    Harness h(400, fourTabs);
    h.strip->setMoveable(true);
    h.strip->setTabSelected(2);
    h.press(leftOf(h, 2) + 3);
    // Switched off between the press and the move: having been allowed at the press must not be
    // enough to go on dragging.
    h.strip->setMoveable(false);
    h.move(330, Qt::LeftButton);
    EXPECT_EQ(h.strip->TabSelected(), 2);
}

// The looks, read from the retained image at W - 17 (right button's right edge), W - 24 on its
// top edge, W - 31 (shared edge) and W - 40 on the left button's top edge.
struct Look {
    QRgb rightEdge, rightTop, sharedEdge, leftTop;
};

// Row 8 crosses the upright edges of the buttons and row 3 is their top edge. The values must stay
// in the order of the fields of Look, as they are assigned by position.
Look lookOf(const Harness& h) {
    const int w = h.width();
    return {h.pixel(w - 17, 8), h.pixel(w - 24, 3), h.pixel(w - 31, 8), h.pixel(w - 40, 3)};
}

bool operator==(const Look& a, const Look& b) {
    return a.rightEdge == b.rightEdge && a.rightTop == b.rightTop && a.sharedEdge == b.sharedEdge &&
           a.leftTop == b.leftTop;
}

// A raised button is white on its top and left edges and dark grey on the right; a pressed one has
// the colours exchanged. The shared edge tells the buttons apart, being the left side of one and
// the right side of the other: it is white when the right button is raised and dark grey when the
// left one is.
const Look flat{BackColour, BackColour, BackColour, BackColour};
const Look rightRaised{DarkGrey, White, White, BackColour};
const Look leftRaised{BackColour, BackColour, DarkGrey, White};
const Look leftPressed{BackColour, BackColour, White, DarkGrey};
const Look rightPressed{White, DarkGrey, DarkGrey, BackColour};

// Sends the tick straight to the timer, so its handler runs within this call and the test needs
// neither an event loop nor waiting. The timer must be running, because the event carries its
// current id.
void fireTimer(QTimer* timer) {
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

TEST(Hover, RaisedLookFollowsThePointerAndTheTimerRemovesIt) {
    Harness h(300, fourTabs);
    auto* timer = h.strip->findChild<QTimer*>(QStringLiteral("tmrMouseOver"));
    // The timer is found by its object name. Stop here if it is missing, as the following lines
    // use the pointer.
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1);

    h.move(h.width() - 24);
    EXPECT_TRUE(lookOf(h) == rightRaised);
    EXPECT_TRUE(timer->isActive());
    h.move(h.width() - 40);
    // Moving from one button to the other must flatten the first as well as raise the second. All
    // four pixels are compared for that reason.
    EXPECT_TRUE(lookOf(h) == leftRaised);

    h.move(100);
    EXPECT_TRUE(lookOf(h) == flat);
    // A move off the buttons removes the look at once, so there is nothing left for the timer to
    // watch.
    EXPECT_FALSE(timer->isActive());

    h.move(h.width() - 24);
    fireTimer(timer);
    // A tick while the pointer is still over the strip changes nothing and leaves the timer
    // running.
    EXPECT_TRUE(lookOf(h) == rightRaised);
    EXPECT_TRUE(timer->isActive());
    // The pointer leaves without a move event. Only the timer can notice this.
    h.pointerOver = false;
    fireTimer(timer);
    EXPECT_TRUE(lookOf(h) == flat);
    EXPECT_FALSE(timer->isActive());
    // The buttons are redrawn without a full repaint, so no "paint" appears, and the two ticks
    // raise no event for the host.
    EXPECT_EQ(h.takeLog(), "MouseMove 0 0, MouseMove 0 0, MouseMove 0 0, MouseMove 0 0");
}

TEST(Hover, PressAndHeldButtonShowThePressedLook) {
    Harness h(300, fourTabs);
    h.press(h.width() - 24);
    EXPECT_TRUE(lookOf(h) == rightPressed);
    h.move(h.width() - 40, Qt::LeftButton);
    EXPECT_TRUE(lookOf(h) == leftPressed);
    // Still in the button area but on neither button, so the pressed look has to go although the
    // mouse button is held.
    h.move(h.width() - 48, Qt::LeftButton);
    EXPECT_TRUE(lookOf(h) == flat);
    // A held move in the button area is handled as a new press, so the host gets a MouseDown
    // before each MouseMove there. Over the tabs, as in the drag tests, a held move raises just
    // MouseMove.
    EXPECT_EQ(h.takeLog(), "MouseDown 1 0, MouseDown 1 0, MouseMove 1 0, MouseDown 1 0, "
                           "MouseMove 1 0");
    // Gives the left arrow one step to make, from tab 2 to tab 1, before the second release finds
    // nothing to do.
    h.strip->setTabSelected(2);
    h.release(h.width() - 40);
    EXPECT_TRUE(lookOf(h) == flat); // the full repaint after the step wipes the raised look
    h.release(h.width() - 40);      // on tab 1: raised, as there is nothing to step
    EXPECT_TRUE(lookOf(h) == leftRaised);
}

TEST(Hover, DefaultPointerTestAsksQtForTheWidgetUnderThePointer) {
    Harness h(300, fourTabs);
    ctlTabTesting::setMouseOverTest(*h.strip, {});
    auto* timer = h.strip->findChild<QTimer*>(QStringLiteral("tmrMouseOver"));
    const QPoint over = h.strip->mapToGlobal(QPoint(h.width() - 24, 10));
    QCursor::setPos(over);
    // The test needs the strip to be visible and uncovered at this point on the screen. Otherwise
    // the result would depend on the desktop rather than on the strip.
    ASSERT_EQ(QApplication::widgetAt(over), h.strip);
    h.move(h.width() - 24);
    EXPECT_TRUE(timer->isActive());
    fireTimer(timer);
    EXPECT_TRUE(timer->isActive());
    // y 90 lies well below the 22 pixel strip, so the pointer is over the host window but no
    // longer over the strip.
    QCursor::setPos(h.host.mapToGlobal(QPoint(5, 90)));
    fireTimer(timer);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(lookOf(h) == flat);
}

} // namespace
} // namespace tabstrip
