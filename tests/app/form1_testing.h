// A loaded main window with fake platform services, and its controls by name.
#pragma once

#include "app/form1.h"
#include "shell_testing.h"
#include "tabstrip/ctltab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

// Readable QStrings in GoogleTest's messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace talvirance::testing {

class Form1Test : public ::testing::Test {
protected:
    template <typename T = QWidget> T* control(const QString& name) const {
        auto* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QAction* item(const char* name) const { return control<QAction>(QString::fromLatin1(name)); }
    QPushButton* cmdValid(int n) const {
        return control<QPushButton>(QStringLiteral("CmdValid(%1)").arg(n));
    }
    QWidget* pctCode(int n) const { return control(QStringLiteral("PctCode(%1)").arg(n)); }
    QCheckBox* option(const char* name) const {
        return control<QCheckBox>(QString::fromLatin1(name));
    }
    QString shown() const { return txtCode->toPlainText(); }

    // Types into TxtCode at its end, as the user does; "\n" is the Enter key.
    void type(const QString& keys) {
        txtCode->moveCursor(QTextCursor::End);
        for (QChar c : keys) {
            if (c == QLatin1Char('\n')) {
                QTest::keyClick(txtCode, Qt::Key_Return);
                continue;
            }
            // Any character, as a keyboard layout would give it.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(txtCode, &press);
        }
    }

    // The message to encode, typed into the message-to-encode view.
    void enterMessage(const QString& message) {
        item("MnuMessACoder")->trigger();
        txtCode->selectAll();
        QTest::keyClick(txtCode, Qt::Key_Delete);
        type(message);
    }

    FakeServices fake;
    Form1 window{fake.services};
    QPlainTextEdit* txtCode = control<QPlainTextEdit>(QStringLiteral("TxtCode"));
    ctlTab* tabMess = control<ctlTab>(QStringLiteral("TabMess"));
    ctlTab* tabCode = control<ctlTab>(QStringLiteral("TabCode"));
};

} // namespace talvirance::testing
