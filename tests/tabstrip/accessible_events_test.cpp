// What the strip tells a screen reader as its selection and the focus move: the events, in
// the order a reader receives them.
#include "strip_testing.h"
#include "tests/support/accessible_events.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace tabstrip {
namespace {

using testing::Harness;
using testsupport::AccessibleEvent;
using testsupport::AccessibleEventLog;

// "Selection 2, SelectionRemove 0": each event of the strip with the tab it is about.
std::string described(const std::vector<AccessibleEvent>& events, const QObject* strip) {
    // Events of other objects and of types other than these three are left out, so a case fails
    // only on selection and focus.
    std::string s;
    for (const AccessibleEvent& e : events) {
        if (e.object != strip)
            continue;
        const char* name = e.type == QAccessible::Selection         ? "Selection"
                           : e.type == QAccessible::SelectionRemove ? "SelectionRemove"
                           : e.type == QAccessible::Focus           ? "Focus"
                                                                    : nullptr;
        if (!name)
            continue;
        s += (s.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(e.child);
    }
    return s;
}

// The window is made active first because a widget has the focus only in the active window. A
// failed ASSERT_TRUE leaves this helper alone, and the calling test goes on.
void focus(Harness& h) {
    h.host.activateWindow();
    QApplication::setActiveWindow(&h.host);
    h.strip->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(h.strip->hasFocus());
}

// The tabs in from and to count from 1, while the children named in events count from 0: selecting
// tab 3 reads "Selection 2". cancel is what the veto answers, 0 to let the change through.
struct SelectionCase {
    const char* name;
    int from;
    int to;
    bool focused;
    int cancel;
    const char* events;
};

class SelectionEvents : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionEvents, TellTheTabThatLostTheSelectionAndOnlyRealChanges) {
    const SelectionCase& c = GetParam();
    Harness h(400, {"Alpha", "Beta", "Gamma"});
    h.strip->setTabSelected(c.from);
    // Events still pending from the set-up are delivered before the log exists, here and again
    // after the focus moves, so that the log holds only what the second selection sends.
    QApplication::processEvents();
    if (c.focused)
        focus(h);
    else
        h.strip->clearFocus();
    QApplication::processEvents();
    AccessibleEventLog log;
    // Set only now, so that the first selection can't be refused.
    h.veto = [&](int) {
        return c.cancel;
    };
    h.strip->setTabSelected(c.to);
    EXPECT_EQ(described(log.take(), h.strip), c.events);
}

// A number past the list has no child to name: leaving 9 sends no SelectionRemove, and going to 9
// sends no Selection. A vetoed change and the same tab again send nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionEvents,
    ::testing::Values(SelectionCase{"another_tab", 1, 3, false, 0,
                                    "SelectionRemove 0, Selection 2"},
                      SelectionCase{"another_tab_with_the_focus", 1, 2, true, 0,
                                    "SelectionRemove 0, Selection 1, Focus 1"},
                      SelectionCase{"the_selected_tab_again", 2, 2, true, 0, ""},
                      SelectionCase{"vetoed", 1, 3, true, 1, ""},
                      SelectionCase{"from_past_the_list", 9, 1, false, 0, "Selection 0"},
                      SelectionCase{"past_the_list", 2, 9, false, 0, "SelectionRemove 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FocusEvents, EnteringTheStripEndsOnItsSelectedTab) {
    Harness h(400, {"Alpha", "Beta", "Gamma"});
    h.strip->setTabSelected(2);
    // Opened after the selection, so that the focus events come from entering the strip.
    AccessibleEventLog log;
    focus(h);
    QApplication::processEvents();
    const std::vector<AccessibleEvent> focusEvents = log.take(QAccessible::Focus);
    // Stops here when nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(focusEvents.empty());
    EXPECT_EQ(focusEvents.back().object, h.strip);
    // Only the last event counts, as the reader ends there; child 1 is tab 2.
    EXPECT_EQ(focusEvents.back().child, 1);

    // The list hands the focus to that tab, which alone carries it.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(h.strip);
    ASSERT_EQ(list->focusChild(), list->child(1));
    EXPECT_FALSE(list->state().focused);
    EXPECT_TRUE(list->child(1)->state().focused);
    EXPECT_FALSE(list->child(0)->state().focused);
}

} // namespace
} // namespace tabstrip
