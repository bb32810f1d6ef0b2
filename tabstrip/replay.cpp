/*
 * Paints primitives in list order, so a later one covers an earlier one. Coordinates are rounded
 * through pixel before they reach the painter, and lines and boxes become filled rectangles, so no
 * pen width comes into play.
 */
#include "tabstrip/replay.h"

#include "tabstrip/geometry.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace tabstrip {
namespace {

QPoint pixel(QPointF p) {
    return {int(clng(p.x())), int(clng(p.y()))};
}

// The pixels from one corner to the other, both included, in whichever order they come.
QRect spanning(QPoint a, QPoint b) {
    return {QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
            QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))};
}

void drawLine(QPainter& painter, QPoint a, QPoint b, const QColor& colour) {
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    if (dx == 0 || dy == 0) {
        // One run without its end point: the pixels from a up to, not including, b.
        const QPoint last = b - QPoint(dx > 0 ? 1 : dx < 0 ? -1 : 0, dy > 0 ? 1 : dy < 0 ? -1 : 0);
        // Equal ends draw nothing; without this test, spanning would still give one pixel.
        if (a != b)
            painter.fillRect(spanning(a, last), colour);
        return;
    }
    // One pixel per step along the longer axis leaves no gaps. From (0,0) to (4,2) it takes 4
    // steps and fills (0,0), (1,0), (2,1) and (3,2), halves rounding to even.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < steps; ++i) {
        const QPointF p(a.x() + double(dx) * i / steps, a.y() + double(dy) * i / steps);
        painter.fillRect(QRect(pixel(p), QSize(1, 1)), colour);
    }
}

} // namespace

void replay(QImage& image, const Primitives& primitives, const QFont& regular, const QFont& bold) {
    // A painter cannot begin on a null image.
    if (image.isNull())
        return;
    QPainter painter(&image);
    for (const Primitive& p : primitives) {
        const QColor colour = QColor::fromRgb(p.colour);
        switch (p.kind) {
        case Primitive::Kind::Line:
            drawLine(painter, pixel(p.from), pixel(p.to), colour);
            break;
        case Primitive::Kind::Box:
            painter.fillRect(spanning(pixel(p.from), pixel(p.to)), colour);
            break;
        case Primitive::Kind::Text: {
            painter.setFont(p.bold ? bold : regular);
            painter.setPen(colour);
            const QPoint topLeft = pixel(p.from);
            // drawText takes the baseline, so the ascent moves it down from the top-left corner.
            painter.drawText(QPointF(topLeft.x(), topLeft.y() + painter.fontMetrics().ascent()),
                             p.text);
            break;
        }
        }
    }
}

} // namespace tabstrip
