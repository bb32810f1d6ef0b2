// The decoding aid of a picture code, drawn: the pigpen grids and crosses with their letters,
// the semaphore chart, the Braille table. In points from the chart's top left corner, for a
// given height of a sign, so that the chart scales with its slip.
#pragma once

#include "engine/coding/pictures.h"
#include "sheet/drawing.h"

#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

namespace talvirance::sheet {

// A letter or a name, centred on `centre` (its middle, not its baseline).
struct ChartLabel {
    QPointF centre;
    QString text;
};

struct PictureChart {
    QSizeF size;
    std::vector<SheetDrawing> drawings;
    std::vector<ChartLabel> labels;
};

// How wide a label is, in points.
using LabelWidth = std::function<double(const QString&)>;

// The chart of `code` in at most `width` points (it may need more only when `signSize` is
// too large for a single column), with signs `signSize` points high and labels taking
// `labelHeight` points under them. The signs that change how others read (semaphore's
// numeral and letters signs, Braille's capital and number signs) come last, each with its
// explanation beside it.
PictureChart pictureChart(PictureCode code, double width, double signSize, double labelHeight,
                          const LabelWidth& labelWidth);

// Paints `chart` at `origin` (in the painter's points), its labels in the painter's font.
void paintChart(QPainter& painter, const PictureChart& chart, QPointF origin);

} // namespace talvirance::sheet
