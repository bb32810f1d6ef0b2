/*
 * Puts an event filter on a button that turns a plain Return or keypad Enter into a click and
 * consumes the key press.
 */
#include "enterkey.h"

#include <QKeyEvent>
#include <QPushButton>

namespace talvirance {
namespace {

class EnterClicks final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries this flag, so it must not count as a modifier.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            modifiers != Qt::NoModifier)
            return false;
        static_cast<QPushButton*>(watched)->click();
        return true;
    }
};

} // namespace

void clickOnEnter(QPushButton* button) {
    // The button is the filter's parent and deletes it.
    button->installEventFilter(new EnterClicks(button));
}

} // namespace talvirance
