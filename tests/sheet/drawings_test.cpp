// The drawn signs of pigpen, semaphore and Braille, each checked against the chart it must
// match, written out here by hand.

#include "sheet/brailledots.h"
#include "sheet/picturecharts.h"
#include "sheet/picturesigns.h"
#include "sheet/pigpen.h"
#include "sheet/semaphore.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace talvirance::sheet {
namespace {

// The straight pieces of a path, from each moveTo through its lineTos.
std::vector<QLineF> segmentsOf(const QPainterPath& path) {
    std::vector<QLineF> segments;
    for (int i = 1; i < path.elementCount(); ++i)
        if (path.elementAt(i).isLineTo())
            segments.emplace_back(path.elementAt(i - 1), path.elementAt(i));
    return segments;
}

// A pigpen letter as a chart shows it: the sides of its place in a grid ("top right bottom
// left"), or in a cross the shape of its two arms (V, >, <, ^); and its dot.
std::string describePigpen(char letter) {
    const Drawing drawing = pigpenLetter(letter);
    const std::vector<QLineF> segments = segmentsOf(drawing.lines);
    std::string shape;
    const bool diagonal = !segments.empty() && segments[0].dx() != 0 && segments[0].dy() != 0;
    if (diagonal) {
        const QPointF tip = segments[0].p2();
        shape = tip.y() > 0.8 ? "V" : tip.y() < 0.2 ? "^" : tip.x() > 0.8 ? ">" : "<";
    } else {
        const char* names[] = {"top", "right", "bottom", "left"};
        std::set<int> sides;
        for (const QLineF& s : segments) {
            const QPointF mid = s.center();
            sides.insert(mid.y() < 0.2 ? 0 : mid.x() > 0.8 ? 1 : mid.y() > 0.8 ? 2 : 3);
        }
        for (const int side : sides)
            shape += (shape.empty() ? "" : " ") + std::string(names[side]);
    }
    return shape + (drawing.filled.isEmpty() ? "" : " dot");
}

TEST(pigpen, EveryLetterIsTheChartsTwoGridsAndTwoCrosses) {
    const char* const chart[26] = {
        "right bottom",
        "right bottom left",
        "bottom left",
        "top right bottom",
        "top right bottom left",
        "top bottom left",
        "top right",
        "top right left",
        "top left",
        "right bottom dot",
        "right bottom left dot",
        "bottom left dot",
        "top right bottom dot",
        "top right bottom left dot",
        "top bottom left dot",
        "top right dot",
        "top right left dot",
        "top left dot",
        "V",
        ">",
        "<",
        "^",
        "V dot",
        "> dot",
        "< dot",
        "^ dot",
    };
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        EXPECT_EQ(describePigpen(letter), chart[letter - 'A']) << letter;
}

TEST(semaphore, EveryLetterIsTheStandardFlagPositions) {
    // As the reader sees the signaller, by the clock: 6 is down, 9 the reader's left.
    const char* const chart[26] = {
        "6 7:30",  "6 9",        "6 10:30",   "6 12",    "6 1:30",    "6 3",      "6 4:30",
        "7:30 9",  "7:30 10:30", "12 3",      "7:30 12", "7:30 1:30", "7:30 3",   "7:30 4:30",
        "9 10:30", "9 12",       "9 1:30",    "9 3",     "9 4:30",    "10:30 12", "10:30 1:30",
        "12 4:30", "1:30 3",     "1:30 4:30", "10:30 3", "3 4:30",
    };
    const char* const clock[8] = {"6", "7:30", "9", "10:30", "12", "1:30", "3", "4:30"};
    const auto describe = [&](std::uint8_t sign) {
        const SemaphoreArms arms = semaphoreArms(sign);
        const int first = std::min(arms.first, arms.second);
        const int second = std::max(arms.first, arms.second);
        return std::string(clock[first]) + " " + clock[second];
    };
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        EXPECT_EQ(describe(letter), chart[letter - 'A']) << letter;
    EXPECT_EQ(describe(kSemaphoreNumeralSign), "12 1:30");
    EXPECT_EQ(describe(kSemaphoreLettersSign), describe('J'));
    const char* const digitsAsLetters = "KABCDEFGHI";
    for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_EQ(describe(digit), describe(digitsAsLetters[digit - '0'])) << digit;
}

TEST(brailleCellDrawing, RaisesExactlyTheCellsDots) {
    for (BrailleDots dots = 0; dots < 64; ++dots) {
        const Drawing drawing = brailleCellDrawing(dots);
        for (int dot = 1; dot <= 6; ++dot) {
            const bool raised = (dots >> (dot - 1)) & 1;
            const QPointF centre = brailleDotCentre(dot);
            EXPECT_EQ(drawing.filled.contains(centre), raised) << int(dots) << " dot " << dot;
            EXPECT_EQ(drawing.faint.contains(centre), !raised) << int(dots) << " dot " << dot;
        }
    }
    // Dot 1 top left, 3 bottom left, 4 top right.
    EXPECT_LT(brailleDotCentre(1).x(), brailleDotCentre(4).x());
    EXPECT_LT(brailleDotCentre(1).y(), brailleDotCentre(3).y());
}

// Every sign of every code, painted: inside its box, pen included, and unlike every other.
TEST(pictureDrawing, EachSignStaysInItsBoxAndLooksLikeNoOther) {
    struct Code {
        PictureCode code;
        std::vector<std::uint8_t> values;
    };
    std::vector<Code> codes = {
        {PictureCode::Parc, {}}, {PictureCode::Semaphore, {}}, {PictureCode::Braille, {}}};
    for (char c = 'A'; c <= 'Z'; ++c) {
        codes[0].values.push_back(c);
        codes[1].values.push_back(c);
    }
    codes[1].values.push_back(kSemaphoreNumeralSign);
    for (BrailleDots dots = 0; dots < 64; ++dots)
        codes[2].values.push_back(dots);
    for (const Code& code : codes) {
        const QSizeF units = pictureUnits(code.code);
        std::set<QByteArray> looks;
        for (const std::uint8_t value : code.values) {
            const Drawing drawing = pictureDrawing(code.code, {SignKind::Symbol, value, true});
            const double margin = drawing.pen / 2;
            QRectF bounds = drawing.filled.boundingRect().united(drawing.faint.boundingRect());
            if (!drawing.lines.isEmpty())
                bounds |= drawing.lines.boundingRect().adjusted(-margin, -margin, margin, margin);
            EXPECT_TRUE(QRectF(QPointF(0, 0), units).contains(bounds))
                << int(code.code) << " " << int(value);
            QImage image(QSize(40, 40), QImage::Format_Grayscale8);
            image.fill(Qt::white);
            QPainter painter(&image);
            paintDrawing(painter, drawing, units, QRectF(0, 0, 40, 40));
            painter.end();
            looks.insert(
                QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        EXPECT_EQ(looks.size(), code.values.size()) << int(code.code);
    }
}

// Each chart, on a narrow slip and a wide one: within its width and its size, no sign over
// another, every label clear of the signs.
TEST(pictureChart, FitsItsWidthWithNothingOverlapping) {
    const LabelWidth labelWidth = [](const QString& text) {
        return 6.0 * text.size();
    };
    for (const PictureCode code : {PictureCode::Parc, PictureCode::Semaphore, PictureCode::Braille})
        for (const double width : {180.0, 510.0}) {
            SCOPED_TRACE(testing::Message() << int(code) << " in " << width);
            const PictureChart chart = pictureChart(code, width, 20, 10, labelWidth);
            EXPECT_LE(chart.size.width(), width);
            const QRectF whole(QPointF(0, 0), chart.size);
            for (std::size_t i = 0; i < chart.drawings.size(); ++i) {
                const QRectF box = chart.drawings[i].box;
                EXPECT_TRUE(whole.contains(box)) << i;
                for (std::size_t j = i + 1; j < chart.drawings.size(); ++j)
                    EXPECT_FALSE(box.intersects(chart.drawings[j].box)) << i << " " << j;
            }
            for (const ChartLabel& label : chart.labels) {
                const QRectF rect(label.centre - QPointF(labelWidth(label.text) / 2, 4),
                                  QSizeF(labelWidth(label.text), 8));
                EXPECT_TRUE(whole.contains(rect)) << label.text.toStdString();
                // Pigpen's letters stand in their figure, on purpose.
                if (code != PictureCode::Parc) {
                    for (const SheetDrawing& d : chart.drawings)
                        EXPECT_FALSE(rect.intersects(d.box)) << label.text.toStdString();
                }
            }
        }
}

} // namespace
} // namespace talvirance::sheet
