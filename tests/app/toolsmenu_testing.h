// Driving the modal dialogs of the "Outils" menu, and what all the tool tests share.
#pragma once

#include "engine/coding/codetables.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace talvirance::testing {

inline const CodeTables& builtTables() {
    static const CodeTables tables = CodeTables::built();
    return tables;
}

// Lets the work that the dialogs put off until the queued events are handled run.
inline void settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// Triggers `open`, which shows a modal dialog and returns when it closes; `act`
// meets the dialog while it is shown. A dialog that `act` leaves open is closed.
inline void whileModal(const std::function<void()>& open,
                       const std::function<void(QDialog&)>& act) {
    bool met = false;
    QTimer meeting;
    meeting.setSingleShot(true);
    QObject::connect(&meeting, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        met = true;
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    meeting.start(0);
    open();
    EXPECT_TRUE(met) << "no modal dialog was shown";
}

template <typename T> T* child(const QWidget& parent, const char* name) {
    auto* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline QString boxText(const QWidget& dialog, const char* name) {
    return child<QPlainTextEdit>(dialog, name)->toPlainText();
}

} // namespace talvirance::testing
