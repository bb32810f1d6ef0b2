// The retained image at a device pixel ratio of 2 (the suite runs again with QT_SCALE_FACTOR=2):
// every logical pixel of a line or a box covers its 2 by 2 device pixels exactly.
#include "strip_testing.h"
#include "tabstrip/ctltab_testing.h"
#include "tabstrip/geometry.h"

#include <gtest/gtest.h>

namespace tabstrip {
namespace {

using testing::Harness;

TEST(HighDpi, EdgesStayOnWholeDevicePixels) {
    Harness h(300, {"Alpha", "Beta"});
    const QImage& image = ctlTabTesting::retainedImage(*h.strip);
    if (image.devicePixelRatio() != 2)
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    EXPECT_EQ(image.size(), QSize(600, 44));
    const auto device = [&](int x, int y) {
        return image.pixel(x, y) | 0xFF000000;
    };

    // The bottom band covers device rows 40 to 43 and nothing above.
    EXPECT_EQ(device(400, 40), LightGrey);
    EXPECT_EQ(device(400, 43), LightGrey);
    EXPECT_EQ(device(400, 39), BackColour);

    // A separator is two device pixels wide, with nothing bled beside it.
    const int separator =
        int(clng(ctlTabTesting::tabLeft(*h.strip, 2).toInt() + h.bold("Beta"))) + 3;
    EXPECT_EQ(device(2 * separator, 20), LightGrey);
    EXPECT_EQ(device(2 * separator + 1, 20), LightGrey);
    EXPECT_EQ(device(2 * separator - 1, 20), BackColour);
    EXPECT_EQ(device(2 * separator + 2, 20), BackColour);

    // The arrow's tip fills its 2 by 2 block.
    const int tip = 300 - 40;
    for (int dx : {0, 1})
        for (int dy : {0, 1})
            EXPECT_EQ(device(2 * tip + dx, 20 + dy), DarkGrey);
}

} // namespace
} // namespace tabstrip
