#include "windowframe.h"

#include <QWidget>

namespace talvirance {

void frameWithCloseBoxOnly(QWidget* window, Qt::WindowType type) {
    window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    // openbox gives a dialog or a tool window minimise and maximise boxes all the same; the
    // type Qt gives a torn-off menu (a small fixed window with a close box only) is the one it
    // leaves with the close box alone. Others fall back to the dialog or tool type.
    window->winId();
    window->setAttribute(Qt::WA_X11NetWmWindowTypeMenu);
}

} // namespace talvirance
