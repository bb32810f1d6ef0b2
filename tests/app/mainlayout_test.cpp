// The Resize figures of the main window, in twips, without any widget.
#include "app/mainlayout.h"

#include <gtest/gtest.h>
#include <string>

namespace talvirance {
namespace {

// The sizes the controls fix themselves at 15 twips per pixel: 22-pixel strips,
// the 32-pixel advice picture, the 735-twip advice box and the 1800 by 400 buttons.
MainWindowLayout designed() {
    MainWindowLayout l;
    l.TabMess.height = 330;
    l.TabCode.height = 330;
    l.PctConseils.width = 480;
    l.PctConseils.height = 480;
    l.TxtConseils.height = 735;
    for (TwipsRect& button : l.CmdValid)
        button = {0, 0, 1800, 400};
    return l;
}

MainWindowLayout laidOut(double W, double H, MainWindowLayout l = designed()) {
    layOutMainWindow(l, W, H);
    return l;
}

void expectRect(const TwipsRect& actual, const TwipsRect& expected, const char* what) {
    EXPECT_DOUBLE_EQ(actual.left, expected.left) << what;
    EXPECT_DOUBLE_EQ(actual.top, expected.top) << what;
    EXPECT_DOUBLE_EQ(actual.width, expected.width) << what;
    EXPECT_DOUBLE_EQ(actual.height, expected.height) << what;
}

TEST(MainLayout, StacksTheRowsAndPutsEachButtonSixtyTwipsFromItsPanelsCorner) {
    const MainWindowLayout l = laidOut(14400, 9000);
    expectRect(l.TabMess, {0, 0, 14400, 330}, "TabMess");
    expectRect(l.TxtCode, {0, 330, 14400, 2250}, "TxtCode");
    expectRect(l.TxtConseils, {600, 2580, 13800, 735}, "TxtConseils");
    expectRect(l.PctConseils, {60, 2707.5, 480, 480}, "PctConseils");
    expectRect(l.TabCode, {0, 3315, 14400, 330}, "TabCode");
    for (int n = 0; n < 5; ++n) {
        expectRect(l.PctCode[n], {0, 3645, 14400, 5355}, "PctCode");
        expectRect(l.CmdValid[n], {12540, 4895, 1800, 400}, "CmdValid");
    }
}

struct RefusedStepCase {
    const char* name;
    double W;
    double H;
    TwipsRect TxtConseils;
    TwipsRect panel;
    TwipsRect button;
};

class RefusedSteps : public ::testing::TestWithParam<RefusedStepCase> {};

// Each case starts from the layout of a 14400 by 9000 window.
TEST_P(RefusedSteps, KeepThePreviousValueAndTheNextStepsStillRun) {
    const RefusedStepCase& c = GetParam();
    const MainWindowLayout l = laidOut(c.W, c.H, laidOut(14400, 9000));
    expectRect(l.TxtCode, {0, 330, c.W, 25 * c.H / 100}, "TxtCode");
    expectRect(l.TxtConseils, c.TxtConseils, "TxtConseils");
    for (int n = 0; n < 5; ++n) {
        expectRect(l.PctCode[n], c.panel, "PctCode");
        expectRect(l.CmdValid[n], c.button, "CmdValid");
    }
}

INSTANTIATE_TEST_SUITE_P(SmallWindows, RefusedSteps,
                         ::testing::Values(
                             // Narrower than the picture and its margins: the advice box keeps its
                             // width, and the buttons lie partly outside their panels.
                             RefusedStepCase{"TooNarrowForTheAdviceBox",
                                             500,
                                             9000,
                                             {600, 2580, 13800, 735},
                                             {0, 3645, 500, 5355},
                                             {-1360, 4895, 1800, 400}},
                             // Lower than the panels' top: the panels keep their height.
                             RefusedStepCase{"TooLowForThePanels",
                                             14400,
                                             1500,
                                             {600, 705, 13800, 735},
                                             {0, 1770, 14400, 5355},
                                             {12540, 4895, 1800, 400}},
                             // Minimised: an inner size of 0.
                             RefusedStepCase{"Minimised",
                                             0,
                                             0,
                                             {600, 330, 13800, 735},
                                             {0, 1395, 0, 5355},
                                             {-1860, 4895, 1800, 400}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainLayout, EnlargingAfterASmallWindowGivesTheFullLayoutBack) {
    const MainWindowLayout afterSmall = laidOut(14400, 9000, laidOut(300, 600));
    const MainWindowLayout fresh = laidOut(14400, 9000);
    expectRect(afterSmall.TxtConseils, fresh.TxtConseils, "TxtConseils");
    for (int n = 0; n < 5; ++n) {
        expectRect(afterSmall.PctCode[n], fresh.PctCode[n], "PctCode");
        expectRect(afterSmall.CmdValid[n], fresh.CmdValid[n], "CmdValid");
    }
}

} // namespace
} // namespace talvirance
