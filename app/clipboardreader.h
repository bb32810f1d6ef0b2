// Reads the clipboard's text without holding the window still: another
// program's text on X11 comes through a transfer that may take a second per
// hundred megabytes, so it is read on the window's worker, the window waiting
// as for its other long work; elsewhere it is read at once.
#pragma once

#include <QString>
#include <functional>

namespace talvirance {

class LongWork;

// Calls `then` on the user-interface thread with the clipboard's text, empty when it holds
// none: before returning, or once the text has come through `work`. Nothing is read while
// `work` is under way.
void readClipboardText(LongWork& work, std::function<void(QString)> then);

} // namespace talvirance
