#include "sheet/pigpen.h"

#include <array>

namespace talvirance::sheet {
namespace {

using Figure = PigpenPlace::Figure;

// The four figures in the order of the alphabet, each with its first letter.
struct PigpenFigure {
    char first;
    Figure figure;
    int places;
    bool dotted;
};
constexpr std::array kFigures = {
    PigpenFigure{'A', Figure::Grid, 9, false},
    PigpenFigure{'J', Figure::Grid, 9, true},
    PigpenFigure{'S', Figure::Cross, 4, false},
    PigpenFigure{'W', Figure::Cross, 4, true},
};

// The letter's lines within this margin of its square.
constexpr double kInset = 0.12;
constexpr double kDotRadius = 0.075;

} // namespace

PigpenPlace pigpenPlace(char letter) {
    for (auto figure = kFigures.rbegin(); figure != kFigures.rend(); ++figure)
        if (letter >= figure->first)
            return {figure->figure, letter - figure->first, figure->dotted};
    return {Figure::Grid, 0, false};
}

Drawing pigpenLetter(char letter) {
    const PigpenPlace at = pigpenPlace(letter);
    const double lo = kInset, hi = 1 - kInset, mid = 0.5;
    Drawing drawing;
    QPainterPath& lines = drawing.lines;
    QPointF dot(mid, mid);
    if (at.figure == Figure::Grid) {
        // The grid's lines that bound the place: a side is drawn unless it is the grid's edge.
        const int row = at.place / 3, column = at.place % 3;
        const QPointF topLeft(lo, lo), topRight(hi, lo), bottomLeft(lo, hi), bottomRight(hi, hi);
        const auto side = [&](bool drawn, QPointF from, QPointF to) {
            if (!drawn)
                return;
            lines.moveTo(from);
            lines.lineTo(to);
        };
        side(row > 0, topLeft, topRight);
        side(column < 2, topRight, bottomRight);
        side(row < 2, bottomRight, bottomLeft);
        side(column > 0, bottomLeft, topLeft);
    } else {
        // The two arms of the X around the place, meeting at the far side of the square.
        struct Arms {
            QPointF first, tip, second, dot;
        };
        const double near = 0.36; // the dot, in the open side
        const std::array<Arms, 4> shapes = {{
            {{lo, lo}, {mid, hi}, {hi, lo}, {mid, near}},     // top: V
            {{lo, lo}, {hi, mid}, {lo, hi}, {near, mid}},     // left: >
            {{hi, lo}, {lo, mid}, {hi, hi}, {1 - near, mid}}, // right: <
            {{lo, hi}, {mid, lo}, {hi, hi}, {mid, 1 - near}}, // bottom: Λ
        }};
        const Arms& arms = shapes[static_cast<std::size_t>(at.place)];
        lines.moveTo(arms.first);
        lines.lineTo(arms.tip);
        lines.lineTo(arms.second);
        dot = arms.dot;
    }
    if (at.dotted)
        drawing.filled.addEllipse(dot, kDotRadius, kDotRadius);
    return drawing;
}

} // namespace talvirance::sheet
