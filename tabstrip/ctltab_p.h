// ctlTab's state and the steps its members share (the full repaint, DrawScrollButtons, the
// resize handling, the mouse handling), kept out of the public header.
#pragma once

#include "tabstrip/arrowarea.h"
#include "tabstrip/ctltab.h"
#include "tabstrip/fontmeasurer.h"
#include "tabstrip/layout.h"
#include "tabstrip/tabtable.h"

#include <QAccessible>
#include <QFont>
#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

class QPainter;
class QTimer;

struct ctlTab::Private {
    explicit Private(ctlTab* owner);

    QFont ambientFont() const;

    void resizeHandling();
    void DrawScrollButtons();
    void drawLook(tabstrip::ArrowButton button, tabstrip::ButtonLook look);
    void fullRepaint();
    void drawFocusCue(QPainter& painter) const;
    // The room of a tab drawn by the last full repaint; empty when it was not drawn.
    QRect drawnBox(int row) const;

    bool IsMouseOver() const;
    void press(int Button, int Shift, float X, float Y);
    void move(int Button, int Shift, float X, float Y);
    void release(int Button, int Shift, float X, float Y);
    void tick();
    void dragStep(float X);
    void stepRight();
    void stepLeft();
    // The arrow buttons' scrolling: forward when index is past the drawn tabs, back when it
    // is left of them.
    void scrollForward(int index);
    void scrollBack(int index);
    // The least scrolling that lets the full repaint draw tab index once it is selected;
    // nothing for an index that names no tab.
    void scrollToShow(int index);

    void notifyAccessibility(QAccessible::Event event, int child = -1) const;
    bool isTab(int index) const;
    // The selection moved from `previous` to tabSelected.
    void notifySelectionMoved(int previous) const;
    // The selected tab has the keyboard focus, when the strip has it.
    void notifyFocus() const;

    ctlTab* q;
    QFont font;
    int dragStartX = -1;
    tabstrip::TabTable tabs;
    int tabSelected = 0;
    int scrollOffset = 0;
    bool hide = false;
    bool moveable = false;
    int firstUndrawn = 0;
    // Whether the focus cue is drawn while the strip has the focus: not once a click gave it,
    // until the next key press.
    bool focusCueShown = true;
    // pctSizer: the measuring fonts, which take Font's face at each full repaint.
    tabstrip::FontMeasurer measurer{QStringLiteral("Tahoma")};
    QImage image;
    std::vector<tabstrip::RowPlacement> placements;
    QTimer* tmrMouseOver;
    // Set by tests only (ctlTabTesting): the pointer test and a hook run after each full repaint.
    std::function<bool()> mouseOverTest;
    std::function<void()> repaintObserver;
};
