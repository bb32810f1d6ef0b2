// Keyboard use of the strip while it has the focus: Left, Right, Home and End select through
// the TabSelected setter (so TabClick may veto) and stop at the ends of the list. The focus cue
// shows when the focus came by the keyboard, or at the first key pressed after a click.
#include "tabstrip/ctltab_p.h"
#include "tabstrip/fontmeasurer.h"
#include "tabstrip/layout.h"

#include <QKeyEvent>
#include <algorithm>
#include <optional>

namespace {

std::optional<int> keyTarget(int key, int selected, int count) {
    if (count < 1)
        return std::nullopt;
    switch (key) {
    case Qt::Key_Left:
        return selected > 1 ? std::optional(std::min(selected - 1, count)) : std::nullopt;
    case Qt::Key_Right:
        return selected < count ? std::optional(std::max(selected + 1, 1)) : std::nullopt;
    case Qt::Key_Home:
        return selected != 1 ? std::optional(1) : std::nullopt;
    case Qt::Key_End:
        return selected != count ? std::optional(count) : std::nullopt;
    default:
        return std::nullopt;
    }
}

bool isNavigationKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
}

} // namespace

void ctlTab::Private::scrollToShow(int index) {
    if (index < 1 || index > tabs.count())
        return;
    if (index <= scrollOffset) {
        scrollOffset = index - 1;
        return;
    }
    const tabstrip::FontMeasurer measure(font.family());
    const auto drawn = [&] {
        return tabstrip::layoutTabs(tabs, index, scrollOffset, q->width(), q->height(), measure)
                   .firstUndrawn > index;
    };
    while (scrollOffset < index - 1 && !drawn())
        ++scrollOffset;
}

void ctlTab::keyPressEvent(QKeyEvent* e) {
    if (!d->focusCueShown) {
        d->focusCueShown = true;
        update();
    }
    if (!isNavigationKey(e->key()) || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    const auto target = keyTarget(e->key(), d->tabSelected, d->tabs.count());
    if (!target)
        return;
    d->scrollToShow(*target);
    setTabSelected(*target);
}

void ctlTab::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    switch (e->reason()) {
    case Qt::MouseFocusReason:
        d->focusCueShown = false;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        // The focus comes back with its window or after a menu: the cue stays as it was.
        break;
    default:
        d->focusCueShown = true;
        break;
    }
    update();
    // Qt announces the strip itself once this event returns; the selected tab must come
    // after it, or readers stop on the strip.
    QMetaObject::invokeMethod(
        this, [this] { d->notifyFocus(); }, Qt::QueuedConnection);
}

void ctlTab::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}
