// The frame of the program's small windows (dialogs, message boxes, the
// progress window): a title and a close box, without the minimise and
// maximise boxes that X11 window managers such as openbox add to any window
// whose type they do not know as a fixed one.
#pragma once

#include <Qt>

class QWidget;

namespace talvirance {

// Gives `window`, of `type` (a dialog or a tool window), a title and a close box alone. Call it
// before the window is first shown.
void frameWithCloseBoxOnly(QWidget* window, Qt::WindowType type);

} // namespace talvirance
