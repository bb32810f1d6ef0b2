#include "placement.h"

#include <QLabel>
#include <QPalette>

namespace talvirance {

void placeAt(QWidget* widget, const Twips& twips, double left, double top, double width,
             double height) {
    widget->setGeometry(twips.toPixels(left), twips.toPixels(top), twips.toPixels(width),
                        twips.toPixels(height));
}

void placeLabel(QLabel* label, const Twips& twips, double left, double top) {
    label->adjustSize();
    label->move(twips.toPixels(left), twips.toPixels(top));
}

void fillBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace talvirance
