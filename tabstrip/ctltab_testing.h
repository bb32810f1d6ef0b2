// What tests and benchmarks read of ctlTab's state, and the hooks they drive it with, kept
// out of the control's interface.
#pragma once

#include "tabstrip/ctltab.h"

#include <QImage>
#include <QString>
#include <functional>

class ctlTabTesting {
public:
    // What the last full repaint left: the first row it did not draw (0 before the first
    // paint), the left x in pixels of a row it laid out (empty until then), and the image
    // the strip shows, at the screen's device pixel ratio, in logical-pixel coordinates.
    static int FirstUndrawn(const ctlTab& strip);
    static QString tabLeft(const ctlTab& strip, int Index);
    static const QImage& retainedImage(const ctlTab& strip);
    // Number of tabs scrolled off the left edge by the arrow buttons.
    static int ScrollOffset(const ctlTab& strip);
    // x at which a press armed a drag, -1 while none is armed.
    static int DragStartX(const ctlTab& strip);

    // Replaces the test "the pointer is over this strip's own window" (by default Qt's
    // QApplication::widgetAt(QCursor::pos()) == this), so that hover can be driven; an empty
    // function brings the default back.
    static void setMouseOverTest(ctlTab& strip, std::function<bool()> test);
    // Runs `observer` each time a full repaint has just been drawn.
    static void setRepaintObserver(ctlTab& strip, std::function<void()> observer);
};
