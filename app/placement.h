// Placing controls where the windows were designed: positions and sizes in
// twips, converted to pixels only here, and colours written &H00BBGGRR.
#pragma once

#include "twips.h"

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace talvirance {

// Moves and sizes `widget` to a rectangle given in twips.
void placeAt(QWidget* widget, const Twips& twips, double left, double top, double width,
             double height);

// Adds a label named `name` at a point given in twips, sized to its text now
// and whenever its font changes, as the windows' self-sizing labels are.
QLabel* addAutoSizeLabel(QWidget* parent, const char* name, const QString& text, const Twips& twips,
                         double left, double top);

// A colour written &H00BBGGRR: the low byte is red.
constexpr QColor colourFromBgr(unsigned bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Fills the widget's background with a colour of its own.
void fillBackground(QWidget* widget, const QColor& colour);

} // namespace talvirance
