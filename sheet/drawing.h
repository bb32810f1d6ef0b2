// A drawn sign of a picture code (pigpen, semaphore, Braille), as vector paths in a box of its
// own units, so that it scales with the slip as text does and prints the same everywhere.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <memory>

class QPainter;

namespace talvirance::sheet {

struct Drawing {
    // Stroked with the sign's pen.
    QPainterPath lines;
    // Filled in black: the dots of pigpen and Braille, the dark half of a flag.
    QPainterPath filled;
    // Filled in light grey: the empty places of a Braille cell, which show where the raised
    // dots stand.
    QPainterPath faint;
    // The width of the lines, in the drawing's units.
    double pen = 0.06;
};

// A drawing placed on a sheet: it fills the height of `box`, centred, in its own `units`. The
// signs of a message share the drawing of each letter, so that a long one costs a rectangle
// per sign.
struct SheetDrawing {
    QRectF box;
    std::shared_ptr<const Drawing> drawing;
    QSizeF units;
};

// Paints `drawing`, whose units run from 0 to `units` (its box), into `target`, keeping its
// proportions: both scale by the height.
void paintDrawing(QPainter& painter, const Drawing& drawing, const QSizeF& units,
                  const QRectF& target);

} // namespace talvirance::sheet
