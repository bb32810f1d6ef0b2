// The message box TxtCode: a multi-line text box whose text has CR LF line
// breaks and whose Change event follows the rules the workspace relies on: it
// is raised synchronously by the program's writes as by the user's edits, and
// not by a write that leaves the text as it was.
//
// A user's edit does not copy the whole text: text() rebuilds it once, when
// it is next read, so typing stays cheap in a message of several megabytes.
// A text beyond what Qt's box lays out at once (a long one-line code, a
// message of megabytes) is shown by a LargeTextView laid over the box, which
// then takes its focus; the box itself holds nothing meanwhile.
//
// Tab moves the focus on, as in the platform's multi-line boxes; Ctrl+Tab
// types a tab character.
#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace talvirance {

class LargeTextView;

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // The text shown, line breaks as CR LF.
    const QString& text() const;
    // Shows `text`; raises Change before returning, unless `text` is already shown.
    void setText(const QString& text);

    // Whether the text is shown by the large view.
    bool showsLargeText() const { return large_; }
    // The large view, once a large text has been shown; null before.
    LargeTextView* largeView() const { return largeView_; }

    // Whether Qt's own box would lay `text` out slowly: many characters, or a long line.
    static bool isLarge(const QString& text);

signals:
    void Change();

protected:
    // Shift+Enter makes a line break like Enter, not a separator the workspace has no use for.
    void keyPressEvent(QKeyEvent* event) override;
    // Pasted or dropped text comes in composed, like the menu's paste.
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onEdited();
    // Moves `text` into the large view, or back into the box, keeping the focus where it is.
    void showLarge(QString text);
    void showInBox(const QString& text);

    mutable QString text_;
    mutable bool stale_ = false;
    bool writing_ = false;
    bool large_ = false;
    // Made for the first large text: most boxes never show one.
    LargeTextView* largeView_ = nullptr;
};

} // namespace talvirance
