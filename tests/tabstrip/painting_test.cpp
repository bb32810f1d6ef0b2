// The retained image at the coordinates of the layout: bottom band, arrows, the selected tab's
// box and edges, separators, the blank close zone, undrawn tabs, and what redraws what.
#include "strip_testing.h"
#include "tabstrip/ctltab_testing.h"
#include "tabstrip/geometry.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace tabstrip {
namespace {

using testing::Harness;

int px(double v) {
    return int(clng(v));
}

bool onlyColour(const Harness& h, QRect area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (h.pixel(x, y) != colour)
                return false;
    return true;
}

int count(const Harness& h, QRect area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += h.pixel(x, y) == colour;
    return n;
}

// Text is antialiased: its pixels are counted by how dark they are.
int countDarkerThan(const Harness& h, QRect area, int level) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(h.pixel(x, y)) < level;
    return n;
}

TEST(Fonts, TheStripFacesResolveToARealFamily) {
    for (const QString face : {"Tahoma", "MS Sans Serif"}) {
        const QFontInfo info(stripFont(face, true));
        EXPECT_TRUE(QFontDatabase::families().contains(info.family())) << face.toStdString();
        EXPECT_EQ(info.pixelSize(), 11) << face.toStdString(); // 8.25 points at 96 dpi
        ::testing::Test::RecordProperty(face.toStdString(), info.family().toStdString());
    }
}

TEST(Painting, SelectedTabPlainTabAndTheFrame) {
    Harness h(400, {"Message à coder", "Message codé"});
    const int w = h.width();
    const double b1 = h.bold(QStringLiteral("Message à coder"));
    const double b2 = h.bold(QStringLiteral("Message codé"));

    // Bottom band: the last two rows, across the whole width.
    for (int x : {0, 200, w - 1}) {
        EXPECT_EQ(h.pixel(x, 20), LightGrey) << x;
        EXPECT_EQ(h.pixel(x, 21), LightGrey) << x;
    }
    EXPECT_EQ(h.pixel(300, 19), BackColour);

    // Arrows: tips, vertical sides (the end point left out), and hollow insides.
    for (QPoint p : {QPoint(w - 40, 10), QPoint(w - 37, 7), QPoint(w - 37, 13), QPoint(w - 36, 6),
                     QPoint(w - 36, 14), QPoint(w - 22, 10), QPoint(w - 26, 6), QPoint(w - 26, 14)})
        EXPECT_EQ(h.pixel(p.x(), p.y()), DarkGrey) << p.x() - w << "," << p.y();
    EXPECT_EQ(h.pixel(w - 36, 15), BackColour);
    EXPECT_EQ(h.pixel(w - 38, 10), BackColour);
    EXPECT_EQ(h.pixel(w - 24, 10), BackColour);

    // The selected first tab: light-grey body, white left and top edges, dark right edge.
    const int x = 7;
    EXPECT_EQ(h.pixel(x - 4, 10), White);
    EXPECT_EQ(h.pixel(x - 4, 18), White);
    EXPECT_EQ(h.pixel(x - 5, 10), BackColour);
    EXPECT_EQ(h.pixel(x + 20, 2), White);
    EXPECT_EQ(h.pixel(x + 20, 1), BackColour);
    EXPECT_EQ(h.pixel(x - 3, 19), LightGrey);
    EXPECT_EQ(h.pixel(px(x + b1 + 5), 19), LightGrey);
    EXPECT_EQ(h.pixel(px(x + b1 + 6), 10), DarkGrey);
    EXPECT_EQ(h.pixel(px(x + b1 + 7), 10), BackColour);
    // Black text: darker than dark grey ever gets, however the font engine smooths it.
    EXPECT_GT(countDarkerThan(h, QRect(QPoint(x + 3, 3), QPoint(px(x + 3 + b1), 19)), 100), 20);

    // The plain second tab: dark-grey text, then a light-grey separator from y = 2 to 17.
    const qint64 x2 = clng(x + b1) + 9;
    EXPECT_EQ(ctlTabTesting::tabLeft(*h.strip, 2), QString::number(x2));
    const int separator = px(x2 + b2) + 3;
    const QRect plain(QPoint(int(x2), 0), QPoint(separator - 1, 19));
    EXPECT_GT(countDarkerThan(h, plain, 160), 20);
    EXPECT_EQ(countDarkerThan(h, plain, 120), 0); // dark grey, never black
    EXPECT_EQ(h.pixel(separator, 2), LightGrey);
    EXPECT_EQ(h.pixel(separator, 17), LightGrey);
    EXPECT_EQ(h.pixel(separator, 18), BackColour);
    EXPECT_EQ(h.pixel(separator, 1), BackColour);

    // Nothing after the last tab, nothing at all in the close zone.
    EXPECT_TRUE(onlyColour(h, QRect(QPoint(separator + 1, 0), QPoint(w - 51, 19)), BackColour));
    EXPECT_TRUE(onlyColour(h, QRect(QPoint(w - 17, 0), QPoint(w - 1, 19)), BackColour));
}

TEST(Painting, ATabThatDoesNotFitIsLeftUndrawn) {
    Harness h(200, {"Alpha", "Beta", "A third tab that cannot fit"});
    EXPECT_EQ(ctlTabTesting::FirstUndrawn(*h.strip), 3);
    const int from = ctlTabTesting::tabLeft(*h.strip, 3).toInt();
    EXPECT_FALSE(ctlTabTesting::tabLeft(*h.strip, 3).isEmpty());
    EXPECT_TRUE(h.strip->tabRect(3).isEmpty());
    EXPECT_TRUE(onlyColour(h, QRect(QPoint(from - 2, 0), QPoint(h.width() - 51, 19)), BackColour));
}

TEST(Painting, NoTabsShowsOnlyTheBandAndTheArrows) {
    Harness h(300);
    EXPECT_EQ(ctlTabTesting::FirstUndrawn(*h.strip), 1);
    EXPECT_TRUE(onlyColour(h, QRect(0, 0, 250, 20), BackColour));
    EXPECT_TRUE(onlyColour(h, QRect(0, 20, 300, 2), LightGrey));
    EXPECT_EQ(h.pixel(300 - 40, 10), DarkGrey);
}

TEST(Painting, SelectionOffTheListDrawsNoSelectedTab) {
    Harness h(300, {"Alpha", "Beta"});
    h.strip->setTabSelected(0);
    EXPECT_EQ(count(h, QRect(0, 0, 250, 20), White), 0);
    EXPECT_EQ(count(h, QRect(0, 0, 250, 20), Black), 0);
    EXPECT_EQ(ctlTabTesting::tabLeft(*h.strip, 1), QLatin1String("7"));
}

TEST(Painting, ABoxReachingIntoTheArrowsIsCutBackByTheNextArrowRedraw) {
    const QString text = QStringLiteral("Dernier onglet");
    Harness probe(400, {text});
    const double b = probe.bold(text);
    // The narrowest strip on which the tab still fits.
    const int w = int(std::ceil(7 + b + 55));
    Harness h(w, {text});
    ASSERT_EQ(ctlTabTesting::FirstUndrawn(*h.strip), 2);
    const int rightEdge = px(7 + b + 6);
    ASSERT_GE(rightEdge, w - 50);
    EXPECT_EQ(h.pixel(rightEdge, 10), DarkGrey);

    h.strip->setTabFont(h.strip->Font()); // redraws the arrow area only
    EXPECT_EQ(h.pixel(rightEdge, 10), BackColour);
    EXPECT_EQ(h.pixel(w - 51, 19), LightGrey);
    EXPECT_EQ(h.takeLog(), "");
}

TEST(Painting, FontChangesOnlyTheFaceFromTheNextFullRepaint) {
    Harness h(400, {"Alpha", "Beta"});
    const QImage before = ctlTabTesting::retainedImage(*h.strip).copy();
    const QString leftBefore = ctlTabTesting::tabLeft(*h.strip, 2);

    QFont serif(QStringLiteral("DejaVu Serif"));
    ASSERT_EQ(QFontInfo(serif).family(), QLatin1String("DejaVu Serif"));
    serif.setPointSizeF(20);
    serif.setItalic(true);
    h.strip->setTabFont(serif);
    EXPECT_EQ(ctlTabTesting::retainedImage(*h.strip), before);
    EXPECT_EQ(ctlTabTesting::tabLeft(*h.strip, 2), leftBefore);

    h.strip->setTabSelected(1);
    EXPECT_NE(ctlTabTesting::retainedImage(*h.strip), before);
    // Measured in the new face, but at 8.25 points, regular or bold as always.
    const double b1 = FontMeasurer(QStringLiteral("DejaVu Serif")).boldWidth("Alpha");
    EXPECT_EQ(ctlTabTesting::tabLeft(*h.strip, 2), QString::number(clng(7 + b1) + 9));

    QFont sameFaceOtherSize = serif;
    sameFaceOtherSize.setPointSizeF(8.25);
    sameFaceOtherSize.setItalic(false);
    const QImage large = ctlTabTesting::retainedImage(*h.strip).copy();
    h.strip->setTabFont(sameFaceOtherSize);
    h.strip->setTabSelected(1);
    EXPECT_EQ(ctlTabTesting::retainedImage(*h.strip), large);
}

TEST(Painting, ShownFromTheRetainedImage) {
    Harness h(300, {"Alpha", "Beta"});
    h.strip->setFocusPolicy(Qt::NoFocus);
    h.takeLog();
    const QImage shown = h.strip->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(h.takeLog(), ""); // the window system's paint runs no full repaint
    EXPECT_EQ(shown, ctlTabTesting::retainedImage(*h.strip).convertToFormat(QImage::Format_RGB32));
}

} // namespace
} // namespace tabstrip
