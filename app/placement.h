// Placing controls where the windows were designed: positions and sizes in
// twips, converted to pixels only here, and colours written &H00BBGGRR.
#pragma once

#include "twips.h"

#include <QColor>

class QLabel;
class QWidget;

namespace talvirance {

// Moves and sizes `widget` to a rectangle given in twips.
void placeAt(QWidget* widget, const Twips& twips, double left, double top, double width,
             double height);

// Moves a label to a point given in twips and sizes it to its text.
void placeLabel(QLabel* label, const Twips& twips, double left, double top);

// A colour written &H00BBGGRR: the low byte is red.
constexpr QColor colourFromBgr(unsigned bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Fills the widget's background with a colour of its own.
void fillBackground(QWidget* widget, const QColor& colour);

} // namespace talvirance
