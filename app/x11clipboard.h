// The clipboard's text read from another program on X11 without Qt, so that it
// can be read on a worker thread: Qt reads a selection on the user-interface
// thread and holds the window still for the whole transfer (a second per
// hundred megabytes). Elsewhere the clipboard is memory of the system, read
// at once, and Qt's reading is used.
#pragma once

#include <QString>
#include <optional>

namespace talvirance {

// Whether the clipboard's text should be read by readX11ClipboardText(): on X11,
// when another program holds the clipboard.
bool clipboardIsAnotherX11Program();

// The text another program holds on the X11 clipboard as UTF-8, read through a connection
// of its own (any thread); nothing when the display or the holder cannot be reached, does
// not answer in time or answers with anything but UTF-8 text.
std::optional<QString> readX11ClipboardText();

} // namespace talvirance
