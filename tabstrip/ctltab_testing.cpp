/*
 * Reads the strip's private state through its d pointer and replaces the two hooks kept there. The
 * image is handed out by reference, so it follows later repaints and must not outlive the strip;
 * copy it to compare before and after.
 */
#include "tabstrip/ctltab_testing.h"

#include "tabstrip/ctltab_p.h"

#include <utility>

int ctlTabTesting::FirstUndrawn(const ctlTab& strip) {
    return strip.d->firstUndrawn;
}

QString ctlTabTesting::tabLeft(const ctlTab& strip, int Index) {
    return strip.d->tabs.left(Index);
}

const QImage& ctlTabTesting::retainedImage(const ctlTab& strip) {
    return strip.d->image;
}

int ctlTabTesting::ScrollOffset(const ctlTab& strip) {
    return strip.d->scrollOffset;
}

int ctlTabTesting::DragStartX(const ctlTab& strip) {
    return strip.d->dragStartX;
}

void ctlTabTesting::setMouseOverTest(ctlTab& strip, std::function<bool()> test) {
    strip.d->mouseOverTest = std::move(test);
}

void ctlTabTesting::setRepaintObserver(ctlTab& strip, std::function<void()> observer) {
    strip.d->repaintObserver = std::move(observer);
}
