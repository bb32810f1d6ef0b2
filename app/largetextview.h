// The view of a text too large for Qt's own text box: it shows, scrolls,
// selects, edits and copies a text of any size, keeping it exactly as given
// (line breaks included) and laying out only the lines on screen. The display
// lines come from WrappedText, found a few megabytes at a time between the
// window's other events, so a huge text shows at once and the window keeps
// painting while the rest of it is cut into lines.
//
// TextBox shows its texts here above the size its own box handles at once.
#pragma once

#include "wrappedtext.h"

#include <QAbstractScrollArea>
#include <QTimer>
#include <vector>

class QTextLayout;

namespace talvirance {

class LargeTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit LargeTextView(QWidget* parent = nullptr);

    const QString& text() const { return lines_.text(); }
    // Shows `text` from its start, the caret before its first character.
    void setText(QString text);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }

    // The caret, as a position in text().
    qsizetype cursorPosition() const { return caret_; }
    // Puts the caret at `position` (kept off the middle of a CR LF), the selection extended
    // from its anchor when `select`, and scrolls it into view.
    void setCursorPosition(qsizetype position, bool select = false);
    void selectAll();
    QString selectedText() const;
    // Puts `text`, from outside, in place of the selection, as the user's paste.
    void paste(const QString& text) { insert(text); }

    // The first line on screen and how many display lines are known so far.
    int topLine() const;
    int lineCount() const { return lines_.lineCount(); }

signals:
    // The user changed the text.
    void edited();
    // The user asked to paste: the box reads the clipboard, which may take a while, and then
    // calls paste().
    void pasteRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void scrollContentsBy(int dx, int dy) override;
    // Undo, cut, copy, paste, delete and select all, as Qt's own box offers them.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Shows the caret, or the line that was on top before a rewrap, once its line is found.
    void revealWhenIndexed();
    // Whether the line that holds `position` is known whole.
    bool isIndexed(qsizetype position) const;
    // Cuts the text afresh for the viewport's width and font, keeping the top line's text on top.
    void rewrap();
    // One turn of finding lines; the timer runs while some are still unknown.
    void indexSome();
    void updateScrollRange();
    int visibleLines() const;
    int lineHeight() const;
    // The layout of one display line, without its line break.
    void layOutLine(QTextLayout& layout, int line) const;
    qsizetype positionAt(QPoint point);
    QRect caretRect() const;
    void ensureCaretVisible();
    // The caret on the line above or below (`lines` < 0 or > 0), at the same x.
    qsizetype verticalMove(int lines);
    qsizetype wordEnd(qsizetype position, bool forward) const;
    bool moveByKey(QKeyEvent* event);
    // Replaces the selection by `inserted`, as the user typed or pasted it.
    void insert(const QString& inserted);
    void removeCharacter(bool forward);
    // One edit of the user's, and how to take it back.
    struct Edit {
        qsizetype start;
        QString removed;
        QString inserted;
    };
    // Replaces `removed` characters at `start`, as an edit of the user's, and records it in
    // `undone` so that it can be taken back.
    void apply(qsizetype start, qsizetype removed, const QString& inserted,
               std::vector<Edit>& undone);
    // Takes back the last edit of `from`, recording it in `to`.
    void takeBack(std::vector<Edit>& from, std::vector<Edit>& to);
    void copy() const;
    void restartBlink();

    WrappedText lines_;
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    // Where Up and Down aim, kept across lines shorter than it.
    qreal wantedX_ = -1;
    bool readOnly_ = false;
    bool caretShown_ = true;
    // What to bring into view once the lines reach it: the caret, or the text that was on top.
    bool revealCaret_ = false;
    qsizetype keptTop_ = -1;
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
    QTimer blink_;
    QTimer indexing_;
};

} // namespace talvirance
