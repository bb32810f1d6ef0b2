// Placing controls where the windows were designed: positions and sizes in
// twips, converted to pixels only here, and colours written &H00BBGGRR.
#pragma once

#include "twips.h"

#include <QColor>
#include <QString>
#include <functional>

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

// Runs `place` when `window` is shown, and once more when the window system first reports the
// frame around it: X11 window managers add the frame only after the window is mapped, so that
// a placement computed from frameGeometry() at the show would hold for the inner window only.
void placeWhenFramed(QWidget* window, std::function<void()> place);

// Moves the top-level `window` so that its outer frame is centred on its screen.
void centreFrameOnScreen(QWidget* window);

// A colour written &H00BBGGRR: the low byte is red.
constexpr QColor colourFromBgr(unsigned bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Fills the widget's background with a colour of its own.
void fillBackground(QWidget* widget, const QColor& colour);

} // namespace talvirance
