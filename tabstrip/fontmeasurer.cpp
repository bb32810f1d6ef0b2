/*
 * Builds a regular and a bold font from one face and answers the layout's width and height
 * questions from their metrics.
 */
#include "tabstrip/fontmeasurer.h"

#include "tabstrip/geometry.h"

namespace tabstrip {

QFont stripFont(const QString& face, bool bold) {
    QFont font(face);
    font.setPointSizeF(TextPointSize);
    font.setBold(bold);
    return font;
}

// Members initialise in declaration order, so the fonts must stay declared ahead of the metrics
// built from them.
FontMeasurer::FontMeasurer(const QString& face)
    : face_(face)
    , regular_(stripFont(face, false))
    , bold_(stripFont(face, true))
    , regularMetrics_(regular_)
    , boldMetrics_(bold_) {}

double FontMeasurer::boldWidth(const QString& text) const {
    return boldMetrics_.horizontalAdvance(text);
}

double FontMeasurer::regularWidth(const QString& text) const {
    return regularMetrics_.horizontalAdvance(text);
}

double FontMeasurer::spaceHeight() const {
    return regularMetrics_.height();
}

} // namespace tabstrip
