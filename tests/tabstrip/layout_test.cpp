// The pure layout, hit test and arrow-area zones, checked with a measurer from a table.
#include "strip_testing.h"
#include "tabstrip/arrowarea.h"
#include "tabstrip/geometry.h"

#include <gtest/gtest.h>

namespace tabstrip {
namespace {

using testing::FakeMeasurer;
using P = Primitive;

// Rows are numbered from 1 in the order of `texts`, as the layout and hit tests expect.
TabTable tableOf(const QStringList& texts) {
    TabTable table;
    for (const QString& t : texts)
        table.append(t, QString());
    return table;
}

// Drops the first `skip` primitives, normally the frame, to leave those of the tabs; `all` must
// hold at least that many.
Primitives after(const Primitives& all, size_t skip) {
    return {all.begin() + skip, all.end()};
}

// The arrows and the bottom band come first in every layout.
const size_t frameCount = scrollButtonPrimitives(200, 22).size() + 1;

TEST(Layout, WorkedExampleToThePixel) {
    FakeMeasurer m;
    // Each pair is the bold width, then the regular one. Every tab is given room for its bold
    // width, so its place doesn't depend on the regular one.
    m.sizes = {{"First", {40, 36}}, {"Second", {40, 36}}, {"Third", {10, 8}}};
    const TabLayout out = layoutTabs(tableOf({"First", "Second", "Third"}), 1, 0, 400, 22, m);

    // The selected tab starts at 7 and takes its bold width plus 9, which puts Second at 7 + 40 +
    // 9 = 56. A plain tab takes its width plus 6, which puts Third at 56 + 40 + 6 = 102. Plain
    // text is centred in the bold width, at 56 + (40 - 36) / 2 = 58, and the separator stands 3
    // past that width, at 99.
    const Primitives expected = {
        P::box({4, 2}, {53, 22}, LightGrey),     P::line({53, 2}, {53, 19}, DarkGrey),
        P::line({3, 2}, {3, 19}, White),         P::line({3, 2}, {54, 2}, White),
        P::label({10, 4}, "First", Black, true), P::label({58, 4}, "Second", DarkGrey, false),
        P::line({99, 2}, {99, 18}, LightGrey),   P::label({103, 4}, "Third", DarkGrey, false),
        P::line({115, 2}, {115, 18}, LightGrey),
    };
    EXPECT_EQ(after(out.primitives, frameCount), expected);
    ASSERT_EQ(out.rows.size(), 3u);
    EXPECT_EQ(out.rows[0].left, 7);
    EXPECT_EQ(out.rows[1].left, 56);
    EXPECT_EQ(out.rows[2].left, 102);
    // One past the last row when every tab is drawn.
    EXPECT_EQ(out.firstUndrawn, 4);
}

// With no tabs the frame is still complete, and the first undrawn row is 1, one past an empty
// list.
TEST(Layout, FrameIsArrowsThenBottomBand) {
    FakeMeasurer m;
    const TabLayout out = layoutTabs(TabTable(), 1, 0, 200, 22, m);
    Primitives frame = scrollButtonPrimitives(200, 22);
    frame.push_back(P::box({0, 20}, {200, 22}, LightGrey));
    EXPECT_EQ(out.primitives, frame);
    EXPECT_TRUE(out.rows.empty());
    EXPECT_EQ(out.firstUndrawn, 1);
}

// Positions are taken from the right edge: at a width of 200 the area starts at 150, the left
// arrow's tip is at 160 and the right one's at 178. A raised button is white at the top and left
// and dark at the right and bottom; a pressed one swaps them. The two buttons share the column at
// x = 169.
TEST(Layout, ArrowAreaAndButtonLooks) {
    const Primitives arrows = {
        P::box({150, 0}, {200, 19}, BackColour), P::line({160, 10}, {164, 6}, DarkGrey),
        P::line({160, 10}, {164, 14}, DarkGrey), P::line({164, 6}, {164, 15}, DarkGrey),
        P::line({178, 10}, {174, 6}, DarkGrey),  P::line({178, 10}, {174, 14}, DarkGrey),
        P::line({174, 6}, {174, 15}, DarkGrey),
    };
    EXPECT_EQ(scrollButtonPrimitives(200, 22), arrows);

    const Primitives raisedRight = {
        P::line({183, 3}, {183, 17}, DarkGrey), P::line({183, 3}, {169, 3}, White),
        P::line({169, 3}, {169, 17}, White), P::line({183, 17}, {169, 17}, DarkGrey)};
    EXPECT_EQ(buttonLookPrimitives(ArrowButton::Right, ButtonLook::Raised, 200), raisedRight);
    const Primitives pressedLeft = {
        P::line({169, 3}, {169, 17}, White), P::line({169, 3}, {154, 3}, DarkGrey),
        P::line({154, 3}, {154, 17}, DarkGrey), P::line({169, 17}, {154, 17}, White)};
    EXPECT_EQ(buttonLookPrimitives(ArrowButton::Left, ButtonLook::Pressed, 200), pressedLeft);
}

TEST(Layout, SelectionOffTheListDrawsEveryTabPlain) {
    FakeMeasurer m;
    // With two tabs the valid numbers are 1 and 2; these lie just outside on both sides, below
    // zero and far past the end.
    for (int selected : {0, 3, -1, 256}) {
        const TabLayout out = layoutTabs(tableOf({"A", "B"}), selected, 0, 400, 22, m);
        for (const Primitive& p : out.primitives)
            EXPECT_FALSE(p.kind == P::Kind::Text && p.bold) << "selected " << selected;
        EXPECT_EQ(out.rows.size(), 2u);
    }
}

// An offset of 2 skips two rows, and row 3 takes the place of the first at x = 7. `rows` holds
// only the rows laid out, so its index is not the row number, which each entry carries itself.
TEST(Layout, ScrollOffsetStartsAtTheNextRow) {
    FakeMeasurer m;
    const TabLayout out = layoutTabs(tableOf({"A", "B", "C", "D"}), 1, 2, 400, 22, m);
    ASSERT_EQ(out.rows.size(), 2u);
    EXPECT_EQ(out.rows[0].row, 3);
    EXPECT_EQ(out.rows[0].left, 7);
    EXPECT_EQ(out.firstUndrawn, 5);
}

TEST(Layout, FitLimitLeavesTheRestUndrawnButPlaced) {
    FakeMeasurer m;
    m.sizes = {{"Wide", {100, 90}}};
    // W - 55 = 106 < 7 + 100: nothing is drawn, row 1 still gets its x.
    const TabLayout narrow = layoutTabs(tableOf({"Wide", "Next"}), 1, 0, 161, 22, m);
    // Only the frame is left, and the layout stops at the first tab that doesn't fit: row 2 gets
    // no place.
    EXPECT_EQ(narrow.primitives.size(), frameCount);
    ASSERT_EQ(narrow.rows.size(), 1u);
    EXPECT_EQ(narrow.rows[0].left, 7);
    EXPECT_TRUE(narrow.rows[0].box.isEmpty());
    EXPECT_EQ(narrow.firstUndrawn, 1);
    // Exactly at the limit the tab is drawn.
    const TabLayout exact = layoutTabs(tableOf({"Wide", "Next"}), 1, 0, 162, 22, m);
    // 162 - 55 = 107 is just 7 + 100. Row 2 then starts at 7 + 100 + 9 = 116, past the limit, so
    // it is placed but not drawn.
    EXPECT_FALSE(exact.rows[0].box.isEmpty());
    EXPECT_EQ(exact.firstUndrawn, 2);
    EXPECT_EQ(exact.rows.size(), 2u);
}

TEST(Layout, SelectedBoxMayReachIntoTheArrowArea) {
    FakeMeasurer m;
    m.sizes = {{"Last", {138, 120}}};
    // x + B = 145 = W - 55: the box's right edge lands at W - 49 and its top edge at W - 48.
    const TabLayout out = layoutTabs(tableOf({"Last"}), 1, 0, 200, 22, m);
    const Primitives tab = after(out.primitives, frameCount);
    // A selected tab gives its box, right edge, left edge, top edge and label in that order, so 1
    // is the right edge and 3 the top. The right edge stands at 7 + 138 + 6 = 151, already past
    // 150 where the arrow area begins.
    EXPECT_EQ(tab[1], P::line({151, 2}, {151, 19}, DarkGrey));
    EXPECT_EQ(tab[3], P::line({3, 2}, {152, 2}, White));
}

// The first three numbers are what the measurer answers, the last three where the text and
// separator must land.
struct RoundingCase {
    const char* name;
    double bold, regular, spaceHeight;
    double textTop, plainTextX, separatorX;
};

class LayoutRounding : public ::testing::TestWithParam<RoundingCase> {};

// CLng takes a half to the even neighbour; the plain text is centred by c / 2 exactly.
TEST_P(LayoutRounding, HalvesGoToEven) {
    const RoundingCase& c = GetParam();
    FakeMeasurer m;
    m.sizes = {{"T", {c.bold, c.regular}}};
    m.th = c.spaceHeight;
    // Nothing is selected, so the tab is plain and gives exactly two primitives, its label and
    // then its separator.
    const TabLayout out = layoutTabs(tableOf({"T"}), 0, 0, 400, 22, m);
    const Primitives tab = after(out.primitives, frameCount);
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab[0].from, QPointF(c.plainTextX, c.textTop));
    EXPECT_EQ(tab[1].from.x(), c.separatorX);
}

// The tops agree with 17 less the text height: 4.5 goes to 4 and 5.5 to 6. The separator is
// rounded before its 3 is added: 7 + 40.5 = 47.5 goes to 48 and gives 51, where rounding 50.5 at
// the end would give 50. The spare width is rounded before it is halved: 41.5 - 36 = 5.5 goes to
// 6, and the text starts at 7 + 3 = 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutRounding,
    ::testing::Values(RoundingCase{"whole", 40, 36, 13, 4, 9, 50},
                      RoundingCase{"top_half_down_to_even", 40, 36, 12.5, 4, 9, 50},
                      RoundingCase{"top_half_up_to_even", 40, 36, 11.5, 6, 9, 50},
                      RoundingCase{"width_half_up_to_even", 40.5, 36, 13, 4, 9, 51},
                      RoundingCase{"width_half_down_to_even", 41.5, 36, 13, 4, 10, 51},
                      RoundingCase{"odd_difference_centres_on_a_half", 41, 36, 13, 4, 9.5, 51}),
    [](const auto& info) { return std::string(info.param.name); });

// `expected` is the row under x, counting from 1, or 0 when there is none.
struct HitCase {
    const char* name;
    int selected;
    double x;
    int expected;
};

class HitTest : public ::testing::TestWithParam<HitCase> {};

// Tabs A, B, C of bold width 40 on a strip 200 wide: only A and B fit, C is undrawn.
TEST_P(HitTest, SpansMeasuredAfresh) {
    const HitCase& c = GetParam();
    FakeMeasurer m;
    m.sizes = {{"A", {40, 36}}, {"B", {40, 36}}, {"C", {40, 36}}};
    EXPECT_EQ(tabAt(tableOf({"A", "B", "C"}), c.selected, 0, c.x, m), c.expected);
}

// With nothing selected each span is 40 + 6 wide: A runs from 7 to 53, B to 99 and C to 145, so
// 110 falls on C. A bound shared by two tabs belongs to the left one, as 53 and 59 show. With A
// selected, 59.6 rounds to 60 and falls on B.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTest,
    ::testing::Values(HitCase{"left_of_first_tab", 1, 6, 0},
                      HitCase{"first_pixel_of_first_tab", 1, 7, 1},
                      // Selected A spans 7..59 (3 more than its painted step to 56).
                      HitCase{"selected_span_end_is_shared_and_goes_left", 1, 59, 1},
                      HitCase{"shifted_by_three_after_the_selected_tab", 1, 59.6, 2},
                      HitCase{"plain_spans_without_shift", 0, 53, 1},
                      HitCase{"next_plain_span", 0, 54, 2},
                      HitCase{"undrawn_tab_still_has_its_span", 0, 110, 3},
                      HitCase{"right_of_the_last_tab", 0, 400, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first check tells the roundings apart: a half always rounded up would make 55 of 54.5 and
// give B.
TEST(HitTest, PointerXRoundsHalfToEven) {
    FakeMeasurer m;
    m.sizes = {{"A", {41, 36}}, {"B", {40, 36}}};
    // A spans 7 to 54: 54.5 rounds down to 54, 55.5 up to 56.
    EXPECT_EQ(tabAt(tableOf({"A", "B"}), 0, 0, 54.5, m), 1);
    EXPECT_EQ(tabAt(tableOf({"A", "B"}), 0, 0, 55.5, m), 2);
}

// An offset of 2 puts row 3 first, at 7, under the pointer at 8. An offset of 3 passes all three
// rows, and nothing is hit.
TEST(HitTest, StartsAtTheScrolledRow) {
    FakeMeasurer m;
    EXPECT_EQ(tabAt(tableOf({"AA", "BB", "CC"}), 0, 2, 8, m), 3);
    EXPECT_EQ(tabAt(tableOf({"AA", "BB", "CC"}), 0, 3, 8, m), 0);
}

// The flags are the answers of the five zone functions for one x, in the order the test asks them.
struct ZoneCase {
    const char* name;
    double x;
    bool tabArea, arrowArea, left, right, close;
};

class Zones : public ::testing::TestWithParam<ZoneCase> {};

// W = 200: the arrow area starts after 150, every bound strict.
TEST_P(Zones, StrictBounds) {
    const ZoneCase& c = GetParam();
    // All five are asked at every x, so a case also proves that the other zones don't claim the
    // point.
    EXPECT_EQ(inTabArea(c.x, 200), c.tabArea);
    EXPECT_EQ(inArrowArea(c.x, 200), c.arrowArea);
    EXPECT_EQ(onLeftButton(c.x, 200), c.left);
    EXPECT_EQ(onRightButton(c.x, 200), c.right);
    EXPECT_EQ(inCloseZone(c.x, 200), c.close);
}

// The cases put the left button between 154 and 168, the right one between 169 and 183 and the
// close zone between 183 and 197, with the bounds themselves outside. So 183 is in neither
// neighbour, and 150 is in neither the tab area nor the arrow area. The buttons and the close zone
// all lie within the arrow area, which is true along with them.
INSTANTIATE_TEST_SUITE_P(
    Cases, Zones,
    ::testing::Values(ZoneCase{"tab_area", 149, true, false, false, false, false},
                      ZoneCase{"boundary_in_no_area", 150, false, false, false, false, false},
                      ZoneCase{"arrow_area_left_margin", 154, false, true, false, false, false},
                      ZoneCase{"left_button", 155, false, true, true, false, false},
                      ZoneCase{"left_button_last", 167.9, false, true, true, false, false},
                      ZoneCase{"between_buttons", 168, false, true, false, false, false},
                      ZoneCase{"between_buttons_2", 169, false, true, false, false, false},
                      ZoneCase{"right_button", 170, false, true, false, true, false},
                      ZoneCase{"right_end_is_neither", 183, false, true, false, false, false},
                      ZoneCase{"close_zone", 184, false, true, false, false, true},
                      ZoneCase{"close_zone_last", 196.5, false, true, false, false, true},
                      ZoneCase{"right_margin", 197, false, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tabstrip
