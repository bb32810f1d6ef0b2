// The strip's own handling of the mouse and of its hover timer; every press, move and release
// is then passed on to the host unchanged.
#include "tabstrip/ctltab_p.h"
#include "tabstrip/geometry.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTimer>

using namespace tabstrip;

namespace {

// Qt's button bits are the classic ones (left 1, right 2, middle 4, then the extra buttons).
int buttonBits(Qt::MouseButtons buttons) {
    return int(buttons.toInt() & 0xFFFF);
}

int shiftBits(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

bool leftOnly(int Button, int Shift) {
    return Button == 1 && Shift == 0;
}

} // namespace

bool ctlTab::Private::IsMouseOver() const {
    if (mouseOverTest)
        return mouseOverTest();
    return QApplication::widgetAt(QCursor::pos()) == q;
}

void ctlTab::Private::press(int Button, int Shift, float X, float Y) {
    if (IsMouseOver() && leftOnly(Button, Shift) && moveable)
        dragStartX = int(clng(X));
    if (IsMouseOver() && inArrowArea(X, q->width()) && leftOnly(Button, Shift)) {
        DrawScrollButtons();
        if (const auto button = buttonAt(X, q->width()))
            drawLook(*button, ButtonLook::Pressed);
    }
    emit q->MouseDown(Button, Shift, X, Y);
}

void ctlTab::Private::move(int Button, int Shift, float X, float Y) {
    if (IsMouseOver() && leftOnly(Button, Shift) && moveable && dragStartX != -1)
        dragStep(X);
    if (inTabArea(X, q->width())) {
        DrawScrollButtons();
        tmrMouseOver->stop();
    }
    if (IsMouseOver() && inArrowArea(X, q->width()) && Button == 0 && Shift == 0) {
        DrawScrollButtons();
        if (const auto button = buttonAt(X, q->width()))
            drawLook(*button, ButtonLook::Raised);
        tmrMouseOver->start();
    } else if (IsMouseOver() && inArrowArea(X, q->width()) && leftOnly(Button, Shift)) {
        press(Button, Shift, X, Y);
    }
    emit q->MouseMove(Button, Shift, X, Y);
}

void ctlTab::Private::dragStep(float X) {
    const int sel = tabSelected;
    // The selected tab moves one place towards the cursor once the cursor is 10 pixels past
    // the neighbour's left edge; swapping first means a veto leaves the tabs swapped.
    const auto right = tabs.leftX(qint64(sel) + 1);
    if (right && X > *right + 10 && X > dragStartX - 10) {
        if (sel < tabs.count()) {
            tabs.swapTabs(sel, sel + 1);
            q->setTabSelected(sel + 1);
        }
        return;
    }
    const auto left = tabs.leftX(sel);
    if (left && X < *left - 10 && X < dragStartX + 10 && sel > 1) {
        tabs.swapTabs(sel - 1, sel);
        q->setTabSelected(sel - 1);
    }
}

void ctlTab::Private::tick() {
    if (!IsMouseOver()) {
        DrawScrollButtons();
        tmrMouseOver->stop();
    }
}

void ctlTab::Private::release(int Button, int Shift, float X, float Y) {
    dragStartX = -1;
    if (IsMouseOver() && inArrowArea(X, q->width()) && leftOnly(Button, Shift)) {
        DrawScrollButtons();
        if (inCloseZone(X, q->width())) {
            emit q->CloseTab(tabSelected);
        } else if (onRightButton(X, q->width())) {
            drawLook(ArrowButton::Right, ButtonLook::Raised);
            stepRight();
        } else if (onLeftButton(X, q->width())) {
            drawLook(ArrowButton::Left, ButtonLook::Raised);
            stepLeft();
        }
    } else if (IsMouseOver()) {
        const int hit = tabAt(tabs, tabSelected, scrollOffset, X, measurer);
        if (hit != 0 && hit != tabSelected)
            q->setTabSelected(hit);
        else
            fullRepaint();
    }
    emit q->MouseUp(Button, Shift, X, Y);
}

void ctlTab::Private::scrollForward(int index) {
    if (index > firstUndrawn - 1)
        scrollOffset += index - firstUndrawn + 1;
}

void ctlTab::Private::scrollBack(int index) {
    if (index <= scrollOffset)
        scrollOffset = index - 1;
}

// The arrows store the new selection and scroll before the setter runs, so a veto from
// TabClick suppresses only the Change. A step of the scrolling rule can leave a wide tab still
// undrawn: the strip then scrolls on until the selected tab shows, as the keyboard does.
void ctlTab::Private::stepRight() {
    const int old = tabSelected;
    const int count = tabs.count();
    tabSelected = tabSelected >= count ? count : tabSelected + 1;
    scrollForward(tabSelected);
    scrollToShow(tabSelected);
    if (tabSelected != old) {
        q->setTabSelected(tabSelected);
        fullRepaint();
    }
}

void ctlTab::Private::stepLeft() {
    const int old = tabSelected;
    tabSelected = tabSelected < 2 ? 1 : tabSelected - 1;
    scrollBack(tabSelected);
    scrollToShow(tabSelected);
    if (tabSelected != old) {
        q->setTabSelected(tabSelected);
        fullRepaint();
    }
}

void ctlTab::mousePressEvent(QMouseEvent* e) {
    const QPointF at = e->position();
    d->press(buttonBits(e->button()), shiftBits(e->modifiers()), float(at.x()), float(at.y()));
}

void ctlTab::mouseMoveEvent(QMouseEvent* e) {
    const QPointF at = e->position();
    d->move(buttonBits(e->buttons()), shiftBits(e->modifiers()), float(at.x()), float(at.y()));
}

void ctlTab::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF at = e->position();
    d->release(buttonBits(e->button()), shiftBits(e->modifiers()), float(at.x()), float(at.y()));
}
