// The message box TxtCode: a multi-line text box whose text has CR LF line
// breaks and whose Change event follows the rules the workspace relies on: it
// is raised synchronously by the program's writes as by the user's edits, and
// not by a write that leaves the text as it was.
//
// A user's edit does not copy the whole text: text() rebuilds it once, when
// it is next read, so typing stays cheap in a message of several megabytes.
#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace talvirance {

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // The text shown, line breaks as CR LF.
    const QString& text() const;
    // Shows `text`; raises Change before returning, unless `text` is already shown.
    void setText(const QString& text);

signals:
    void Change();

protected:
    // Shift+Enter makes a line break like Enter, not a separator the workspace has no use for.
    void keyPressEvent(QKeyEvent* event) override;
    // Pasted or dropped text comes in composed, like the menu's paste.
    void insertFromMimeData(const QMimeData* source) override;

private:
    void onEdited();

    mutable QString text_;
    mutable bool stale_ = false;
    bool writing_ = false;
};

} // namespace talvirance
