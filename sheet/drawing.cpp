/*
 * Paints a drawing scaled to the height of its target, and leaves the painter's state as it was.
 */
#include "sheet/drawing.h"

#include <QPainter>

namespace talvirance::sheet {

void paintDrawing(QPainter& painter, const Drawing& drawing, const QSizeF& units,
                  const QRectF& target) {
    const double scale = target.height() / units.height();
    painter.save();
    // Centres the drawing: units of 0.62 by 1 in a target of 20 by 10 scale by 10 and start 6.9
    // from the left.
    painter.translate(target.center() - QPointF(units.width(), units.height()) * scale / 2);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC8, 0xC8, 0xC8));
    painter.drawPath(drawing.faint);
    painter.setBrush(Qt::black);
    painter.drawPath(drawing.filled);
    QPen pen(Qt::black, drawing.pen);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(drawing.lines);
    painter.restore();
}

} // namespace talvirance::sheet
