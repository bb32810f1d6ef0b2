// The strip's programming interface: the selection setter and its events, AddTab, the
// editing methods, the accessors that never fail, persistence and the fixed height.
#include "strip_testing.h"
#include "tabstrip/ctltab_testing.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tabstrip {
namespace {

using testing::Harness;

// Counting starts at 1 so that text "Tn" lands in row n when the harness adds the texts in order.
// The full-table tests rely on this match, for example T255 in row 255.
QStringList numbered(int n) {
    QStringList texts;
    for (int i = 1; i <= n; ++i)
        texts << QStringLiteral("T%1").arg(i);
    return texts;
}

// Rows count from 1, so a new strip has tab 1 selected although no tab exists. The selection is a
// plain number and is not tied to the tab count. A DragStartX of -1 means no drag is armed; a real
// press stores an x of 0 or more.
TEST(Model, NewStripIsEmptyWithTabOneSelected) {
    ctlTab strip;
    EXPECT_EQ(strip.TabCount(), 0);
    EXPECT_EQ(strip.TabSelected(), 1);
    EXPECT_EQ(strip.TabText(1), QString());
    EXPECT_EQ(ctlTabTesting::FirstUndrawn(strip), 0);
    EXPECT_EQ(ctlTabTesting::ScrollOffset(strip), 0);
    EXPECT_EQ(ctlTabTesting::DragStartX(strip), -1);
    EXPECT_FALSE(strip.Moveable());
    EXPECT_FALSE(strip.Hide());
    EXPECT_EQ(strip.height(), 22);
}

TEST(Model, FontComesFromTheContainingWindow) {
    QWidget window;
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(12);
    // The window gets its font before the strip is built, because the strip takes it over from its
    // parent at construction.
    window.setFont(font);
    ctlTab strip(&window);
    EXPECT_EQ(strip.Font(), window.font());
    // Without a parent there is no window to ask, so the application font is the fallback.
    EXPECT_EQ(ctlTab().Font(), QApplication::font());
}

// One call of the selection setter: the strip starts at initial, the setter gets value, and the
// TabClick handler answers cancel. The last two fields are the expected event log and the
// selection left behind.
struct SetterCase {
    const char* name;
    int initial;
    int value;
    int cancel;
    const char* log;
    int selected;
};

class Setter : public ::testing::TestWithParam<SetterCase> {};

TEST_P(Setter, RaisesTabClickThenChangeThenRepaints) {
    const SetterCase& c = GetParam();
    Harness h(400, {"A", "B", "C"});
    // Runs before the veto is installed, so the starting selection is stored even in the cases
    // that cancel.
    h.strip->setTabSelected(c.initial);
    // Taking the log also empties it. The events of the preparation must go, or they would show up
    // in the expected text.
    h.takeLog();
    // The handler's return value is the cancel answer to TabClick, where zero lets the selection
    // through. The tab number passed in is not needed here.
    h.veto = [&](int) {
        return c.cancel;
    };
    h.strip->setTabSelected(c.value);
    EXPECT_EQ(h.takeLog(), c.log);
    EXPECT_EQ(h.strip->TabSelected(), c.selected);
}

// TabClick names the requested tab, before anything is stored. With 1 selected, 3 requested and a
// cancel of 1, the log has TabClick 3 and no Change, and the selection stays 1, but the repaint
// still comes. Values are not checked against the list: 0 and 300 are stored as they are on a
// strip of three tabs.
INSTANTIATE_TEST_SUITE_P(
    Cases, Setter,
    ::testing::Values(
        SetterCase{"another_tab", 1, 2, 0, "TabClick 2, Change, paint", 2},
        SetterCase{"same_tab_raises_all_the_same", 2, 2, 0, "TabClick 2, Change, paint", 2},
        SetterCase{"veto_keeps_selection_and_repaints", 1, 3, 1, "TabClick 3, paint", 1},
        SetterCase{"any_non_zero_cancel_vetoes", 1, 3, -7, "TabClick 3, paint", 1},
        SetterCase{"zero_is_stored_without_check", 1, 0, 0, "TabClick 0, Change, paint", 0},
        SetterCase{"past_the_list_is_stored", 1, 300, 0, "TabClick 300, Change, paint", 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Model, HandlersSeeWhatWasStoredAndMayCallBack) {
    Harness h(400, {"A", "B"});
    QStringList seen;
    // Reads the strip from inside the event, so each entry shows the state a host's handler would
    // find at that moment.
    QObject::connect(h.strip, &ctlTab::Change, [&] {
        seen << QStringLiteral("%1:%2").arg(h.strip->TabSelected()).arg(h.strip->TabCount());
    });
    h.strip->setTabSelected(2);
    h.strip->AddTab(QStringLiteral("C"), QStringLiteral("c"));
    // "2:2" shows that the new selection is stored before Change. "2:3" shows that the third tab
    // is already counted when AddTab raises Change, and that adding does not move the selection.
    EXPECT_EQ(seen, QStringList({"2:2", "2:3"}));

    // One strip's Change selects on another strip, which finishes before the first goes on.
    Harness other(400, {"X", "Y"});
    // This handler is connected after the harness's own, and Qt calls direct connections in the
    // order they were made, so "Change" is logged before "host".
    QObject::connect(h.strip, &ctlTab::Change, [&] {
        h.log << QStringLiteral("host");
        other.strip->setTabSelected(2);
    });
    // Writes into the first harness's log, not its own, so that the interleaving of the two strips
    // can be read from one list.
    QObject::connect(other.strip, &ctlTab::Change, [&] { h.log << QStringLiteral("other"); });
    h.takeLog();
    h.strip->setTabSelected(1);
    // The nested setter runs as an ordinary call inside the first strip's Change. "other" is
    // therefore logged before control returns, and the first strip repaints last.
    EXPECT_EQ(h.takeLog(), "TabClick 1, Change, host, other, paint");
    EXPECT_EQ(other.strip->TabSelected(), 2);
}

TEST(Model, AddTabStoresThenRaisesChange) {
    Harness h;
    // An empty text marks a free row, so a tab without text cannot be stored, whatever its key.
    // The call then raises no event and does not repaint.
    h.strip->AddTab(QString(), QStringLiteral("k"));
    EXPECT_EQ(h.takeLog(), "");
    EXPECT_EQ(h.strip->TabCount(), 0);

    h.strip->AddTab(QStringLiteral("Morse"), QStringLiteral("0"));
    // The key may be left out and then reads back as an empty string.
    h.strip->AddTab(QStringLiteral("Binaire"));
    EXPECT_EQ(h.takeLog(), "Change, paint, Change, paint");
    EXPECT_EQ(h.strip->TabCount(), 2);
    EXPECT_EQ(h.strip->TabText(1), QLatin1String("Morse"));
    EXPECT_EQ(h.strip->TabKey(1), QLatin1String("0"));
    EXPECT_EQ(h.strip->TabKey(2), QString());
}

TEST(Model, FullTableStoresNothingMoreButStillRaisesChange) {
    // 255 tabs fill rows 1 to 255, which is the whole table. The events of these additions are no
    // longer in the log, so only the next AddTab shows up there.
    Harness h(400, numbered(255));
    EXPECT_EQ(h.strip->TabCount(), 255);
    h.strip->AddTab(QStringLiteral("Extra"), QStringLiteral("x"));
    EXPECT_EQ(h.takeLog(), "Change, paint");
    EXPECT_EQ(h.strip->TabCount(), 255);
    EXPECT_EQ(h.strip->SearchTab(QStringLiteral("Extra")), -1);
    // Searching for an empty text finds the first free row. -1 therefore confirms that the table
    // is full.
    EXPECT_EQ(h.strip->SearchTab(QString()), -1);
    EXPECT_EQ(h.strip->TabText(255), QLatin1String("T255"));
}

TEST(Model, AccessorsOutsideTheTableYieldEmptyStrings) {
    Harness h(400, {"A"});
    // 256 is the first index past the table, and the two extremes would expose arithmetic on the
    // index done before the range check.
    for (int index : {-1, 256, 300, INT_MIN, INT_MAX}) {
        EXPECT_EQ(h.strip->TabKey(index), QString()) << index;
        EXPECT_EQ(h.strip->TabText(index), QString()) << index;
        EXPECT_EQ(ctlTabTesting::tabLeft(*h.strip, index), QString()) << index;
    }
    // Rows 0 and 2 lie inside the table but hold no tab. They give the same empty string as an
    // index outside it.
    EXPECT_EQ(h.strip->TabText(0), QString());
    EXPECT_EQ(h.strip->TabText(2), QString());
}

// One edit applied to the four-tab strip, with the events it must raise, the rows it must leave
// and the tab count that results.
struct EditCase {
    const char* name;
    std::function<void(ctlTab&)> edit;
    const char* log;
    const char* rows; // texts of rows 0 to 5, "." for a free row
    int count;
};

// Starts at row 0, which can hold a text but is not counted as a tab, and goes one row past the
// four tabs. Shifts at both ends of the list become visible this way.
QString rowsOf(const ctlTab& strip) {
    QStringList rows;
    for (int r = 0; r <= 5; ++r)
        rows << (strip.TabText(r).isEmpty() ? QStringLiteral(".") : strip.TabText(r));
    return rows.join(QLatin1Char(' '));
}

class Editing : public ::testing::TestWithParam<EditCase> {};

// Four tabs A to D with keys a to d, tab 2 selected.
TEST_P(Editing, OnFourTabs) {
    const EditCase& c = GetParam();
    Harness h(400, {"A", "B", "C", "D"});
    // Selection 2 is the reference for every case: no edit may move it, not even one that empties
    // row 2 or clears the strip.
    h.strip->setTabSelected(2);
    h.takeLog();
    c.edit(*h.strip);
    EXPECT_EQ(h.takeLog(), c.log);
    EXPECT_EQ(rowsOf(*h.strip), QLatin1String(c.rows));
    EXPECT_EQ(h.strip->TabCount(), c.count);
    EXPECT_EQ(h.strip->TabSelected(), 2);
}

// Counting begins at row 1 and stops at the first empty text. Renaming tab 2 to "" leaves ". A . C
// D ." and so a count of 1, although C and D are still stored. Removing row 0 shifts everything up
// by one, which puts A in row 0 and leaves B, C and D to count, so 3. Removing and renaming raise
// Change even when nothing is altered; Clear only repaints, and changing a key does neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, Editing,
    ::testing::Values(
        EditCase{"remove_moves_later_tabs_up", [](ctlTab& s) { s.RemoveTab(2); }, "Change, paint",
                 ". A C D . .", 3},
        EditCase{"remove_selected_last_leaves_selection_on_free_row",
                 [](ctlTab& s) { s.RemoveTab(4); }, "Change, paint", ". A B C . .", 3},
        EditCase{"remove_past_the_list_changes_nothing_but_notifies",
                 [](ctlTab& s) { s.RemoveTab(9); }, "Change, paint", ". A B C D .", 4},
        EditCase{"remove_far_past_the_table", [](ctlTab& s) { s.RemoveTab(1000); }, "Change, paint",
                 ". A B C D .", 4},
        EditCase{"remove_zero_moves_first_tab_into_row_zero", [](ctlTab& s) { s.RemoveTab(0); },
                 "Change, paint", "A B C D . .", 3},
        EditCase{"remove_negative_starts_at_row_zero", [](ctlTab& s) { s.RemoveTab(-5); },
                 "Change, paint", "A B C D . .", 3},
        EditCase{"rename", [](ctlTab& s) { s.RenameTab(3, "Z"); }, "Change, paint", ". A B Z D .",
                 4},
        EditCase{"rename_to_empty_makes_a_gap", [](ctlTab& s) { s.RenameTab(2, ""); },
                 "Change, paint", ". A . C D .", 1},
        EditCase{"rename_row_zero_adds_no_tab", [](ctlTab& s) { s.RenameTab(0, "Z"); },
                 "Change, paint", "Z A B C D .", 4},
        EditCase{"rename_outside_stores_nothing_but_notifies",
                 [](ctlTab& s) { s.RenameTab(300, "Z"); }, "Change, paint", ". A B C D .", 4},
        EditCase{"clear_raises_nothing", [](ctlTab& s) { s.Clear(); }, "paint", ". . . . . .", 0},
        EditCase{"change_key_is_silent", [](ctlTab& s) { s.ChangeTabKey(2, "new"); }, "",
                 ". A B C D .", 4},
        EditCase{"change_key_outside_does_nothing", [](ctlTab& s) { s.ChangeTabKey(300, "x"); }, "",
                 ". A B C D .", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Editing, GapEndsTheListAndTheNextAddFillsIt) {
    Harness h(400, {"A", "B", "C", "D"});
    h.strip->RenameTab(2, QString());
    // The gap hides C and D from the count but does not move them.
    EXPECT_EQ(h.strip->TabText(3), QLatin1String("C"));
    h.strip->AddTab(QStringLiteral("N"), QStringLiteral("n"));
    EXPECT_EQ(rowsOf(*h.strip), QLatin1String(". A N C D ."));
    // The new tab took row 2, the first free one, so the run from row 1 is unbroken again and the
    // count goes from 1 to 4.
    EXPECT_EQ(h.strip->TabCount(), 4);
}

TEST(Editing, KeysMoveWithTheirTabsAndLeftXStaysWithTheRow) {
    Harness h(400, {"Alpha", "B", "C"});
    const auto left = [&h](int row) {
        return ctlTabTesting::tabLeft(*h.strip, row);
    };
    // Read before the removal, to be compared with the value after the list has shrunk to two
    // tabs.
    const QString leftOfRow3 = left(3);
    h.strip->RemoveTab(1);
    EXPECT_EQ(h.strip->TabKey(1), QLatin1String("b"));
    EXPECT_EQ(h.strip->TabKey(2), QLatin1String("c"));
    EXPECT_EQ(h.strip->TabKey(3), QString());
    EXPECT_EQ(left(3), leftOfRow3); // the repaint no longer reaches row 3
    const QStringList lefts = {left(1), left(2), left(3)};
    h.strip->Clear();
    // Clear empties the texts but leaves the stored left positions alone, so an old position says
    // nothing about whether its row holds a tab.
    EXPECT_EQ(QStringList({left(1), left(2), left(3)}), lefts);
}

TEST(Editing, RemovingRowsOfAFullTable) {
    Harness h(400, numbered(255));
    h.strip->RemoveTab(300);
    EXPECT_EQ(h.strip->TabCount(), 255);
    // The last row has nothing below it to move up. It must simply be emptied.
    h.strip->RemoveTab(255);
    EXPECT_EQ(h.strip->TabCount(), 254);
    EXPECT_EQ(h.strip->TabText(255), QString());
    h.strip->AddTab(QStringLiteral("Back"));
    // The longest possible shift: T2 moves to row 1 and so on, up to "Back" from row 255 to 254.
    // Row 255 must be emptied afterwards, or "Back" would be there twice.
    h.strip->RemoveTab(1);
    EXPECT_EQ(h.strip->TabText(1), QLatin1String("T2"));
    EXPECT_EQ(h.strip->TabText(254), QLatin1String("Back"));
    EXPECT_EQ(h.strip->TabText(255), QString());
}

TEST(Editing, SearchIsExactAndLooksAtTextsOnly) {
    Harness h(400, {"Morse", "Binaire", "Morse"});
    EXPECT_EQ(h.strip->SearchTab(QStringLiteral("Morse")), 1);
    EXPECT_EQ(h.strip->SearchTab(QStringLiteral("Binaire")), 2);
    EXPECT_EQ(h.strip->SearchTab(QStringLiteral("morse")), -1);
    EXPECT_EQ(h.strip->SearchTab(QStringLiteral("binaire")), -1); // a key, not a text
    // Row 4 is the first free row after three tabs. Row 0 is free as well but is not reported, so
    // the search begins at row 1.
    EXPECT_EQ(h.strip->SearchTab(QString()), 4);
    EXPECT_EQ(h.takeLog(), "");
}

TEST(Persistence, OnlyWhatDiffersFromTheDefaultsIsWrittenAndReadBack) {
    QWidget window;
    ctlTab fresh(&window);
    // A font taken over from the window counts as the default and is not written, so the strip
    // keeps following its container after a reload.
    EXPECT_TRUE(fresh.WriteProperties().isEmpty());

    ctlTab saved(&window);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(8.25);
    saved.setTabFont(font);
    saved.setTabSelected(3);
    const QVariantMap bag = saved.WriteProperties();
    // QVariantMap sorts its keys, so this order holds whatever order the entries were written in.
    EXPECT_EQ(bag.keys(), QStringList({"Font", "TabIndex"}));

    ctlTab loaded(&window);
    // Loading stores the values directly instead of going through the setter, so a host gets no
    // Change while its form is being set up.
    QObject::connect(&loaded, &ctlTab::Change, [] { ADD_FAILURE() << "no event on load"; });
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.TabSelected(), 3);
    EXPECT_EQ(loaded.Font(), font);
    EXPECT_EQ(loaded.WriteProperties(), bag);

    // Missing or unreadable entries take the defaults.
    loaded.ReadProperties({{"TabIndex", QStringLiteral("trois")}, {"Font", 12}});
    // "trois" does not convert to a number and 12 is not a font. Both entries fall back to the
    // defaults and replace the 3 and the font loaded before, rather than leaving them in place.
    EXPECT_EQ(loaded.TabSelected(), 1);
    EXPECT_EQ(loaded.Font(), window.font());
    loaded.ReadProperties({});
    EXPECT_TRUE(loaded.WriteProperties().isEmpty());
}

TEST(Height, FixedByTheStripWhateverTheHostSets) {
    Harness h(300, {"A"});
    // The host asks for 80 pixels, but the strip's own resize handling puts the height back to 22.
    h.strip->resize(300, 80);
    EXPECT_EQ(h.strip->height(), 22);
    h.strip->setHide(true);
    EXPECT_EQ(h.strip->height(), 0);
    h.strip->setGeometry(0, 0, 300, 40);
    EXPECT_EQ(h.strip->height(), 0);
    // At height 0 there is no area to draw on, so no image is kept.
    EXPECT_TRUE(ctlTabTesting::retainedImage(*h.strip).isNull());
    EXPECT_EQ(ctlTabTesting::FirstUndrawn(*h.strip), 2); // laid out all the same
    h.strip->setHide(false);
    EXPECT_EQ(h.strip->height(), 22);
    EXPECT_EQ(h.strip->width(), 300);
    // The image is held in device pixels, so the expected size is scaled by the device pixel
    // ratio.
    EXPECT_EQ(ctlTabTesting::retainedImage(*h.strip).size(),
              QSize(300, 22) * h.strip->devicePixelRatioF());
}

TEST(Height, MoveableAndHideRunTheResizeHandling) {
    Harness h(300, {"A"});
    h.strip->setMoveable(true);
    EXPECT_TRUE(h.strip->Moveable());
    EXPECT_EQ(h.takeLog(), "paint");
    // The value is the same as before, yet the strip repaints: the setter does not skip unchanged
    // values.
    h.strip->setHide(false);
    EXPECT_EQ(h.takeLog(), "paint");
}

TEST(Robustness, ExtremeSelectionsTextsAndSizesNeverFail) {
    Harness h(300, {"Alpha", "Beta", "Gamma"});
    h.strip->setMoveable(true);
    // Stepping one on from INT_MAX or one back from INT_MIN would overflow, which is undefined for
    // a signed int. The neighbouring values and 256, just past the table, cover limits that are
    // off by one.
    for (const int selected : {INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, -1, 256}) {
        h.strip->setTabSelected(selected);
        h.click(h.width() - 24); // right arrow
        // Set again before each gesture, because the previous click may have brought the selection
        // back into the list.
        h.strip->setTabSelected(selected);
        h.click(h.width() - 39); // left arrow
        h.strip->setTabSelected(selected);
        h.press(20);
        h.move(290, Qt::LeftButton);
        h.move(0, Qt::LeftButton);
        h.release(0);
        EXPECT_GE(ctlTabTesting::ScrollOffset(*h.strip), 0) << selected;
        EXPECT_LE(ctlTabTesting::ScrollOffset(*h.strip), 255) << selected;
    }
    EXPECT_EQ(h.strip->TabCount(), 3);

    h.strip->AddTab(QString(200000, QLatin1Char('W')), QStringLiteral("wide"));
    h.strip->AddTab(QStringLiteral("tab\tnew\nline\r&amp;\u00e9 end"), QStringLiteral("odd"));
    h.strip->setTabSelected(4);
    h.click(100);
    EXPECT_EQ(h.strip->TabCount(), 5);
    // The tests in mouse_test.cpp take 55 pixels off the width to get the room for tabs, so these
    // widths lie below, at and just above the point where any room is left. At the last one, 56,
    // not even the first tab fits, hence a first undrawn tab of 1.
    for (const int width : {0, 1, 54, 55, 56})
        h.strip->resize(width, 22);
    EXPECT_EQ(ctlTabTesting::FirstUndrawn(*h.strip), 1);
}

} // namespace
} // namespace tabstrip
