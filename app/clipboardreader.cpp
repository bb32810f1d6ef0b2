/*
 * Fetches the clipboard's text by one of two routes and hands it to a callback: straight from Qt,
 * or through a worker job whose returned closure delivers the text.
 */
#include "clipboardreader.h"

#include "longwork.h"
#include "x11clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <optional>
#include <utility>

namespace talvirance {

void readClipboardText(LongWork& work, std::function<void(QString)> then) {
    // The request is dropped, not queued: `then` is never called for it.
    if (work.busy())
        return;
    if (!clipboardIsAnotherX11Program()) {
        then(QGuiApplication::clipboard()->text());
        return;
    }
    work.runOnWorker([then = std::move(then)]() -> std::function<void()> {
        if (std::optional<QString> text = readX11ClipboardText())
            return [then, text = std::move(*text)] {
                then(text);
            };
        // No answer that way: Qt's own reading, here.
        return [then] {
            then(QGuiApplication::clipboard()->text());
        };
    });
}

} // namespace talvirance
