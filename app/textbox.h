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
// Qt's box keeps no carriage return: each line break of the text becomes a
// block of its own there, and the box remembers which break (CR LF, a lone CR
// a lone LF or U+2029) each block ends with, so that a pasted lone CR stays one.
//
// Tab moves the focus on, as in the platform's multi-line boxes; Ctrl+Tab
// types a tab character.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <cstdint>
#include <vector>

namespace talvirance {

class LargeTextView;
class LongWork;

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

    // The window's long work, through which a paste from the clipboard reads another program's
    // text (see readClipboardText); without, a paste reads it at once.
    void setClipboardWork(LongWork* work) { clipboardWork_ = work; }

signals:
    void Change();

protected:
    // Shift+Enter makes a line break like Enter, not a separator the workspace has no use for.
    void keyPressEvent(QKeyEvent* event) override;
    // Pasted or dropped text comes in composed, like the menu's paste; the clipboard's is read
    // through the window's long work.
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A paragraph separator (U+2029) is a break of Qt's box as well.
    enum class LineBreak : std::uint8_t { CrLf, Cr, Lf, Paragraph };

    void onEdited();
    // Keeps lineBreaks_ in step with an edit of the box's document.
    void onContentsChange(int position, int removed, int added);
    // `text` with each of its line breaks as LF, for Qt's box, and the breaks it had.
    static QString boxText(const QString& text, std::vector<LineBreak>& breaks);
    // Where a position of the box's document lies in text().
    qsizetype textPosition(int documentPosition) const;
    // Moves `text` into the large view, or back into the box, keeping the focus where it is.
    void showLarge(QString text);
    void showInBox(const QString& text);
    // Reads the clipboard, then puts its text in place of the selection.
    void pasteClipboard();
    // Puts `clip`, from outside, in place of the selection, in the box or in the large view.
    void insertPasted(const QString& clip);

    mutable QString text_;
    mutable bool stale_ = false;
    bool writing_ = false;
    bool large_ = false;
    int blockCount_ = 1;
    // The line break at the end of each block of the box but the last.
    std::vector<LineBreak> lineBreaks_;
    // The breaks of a text being pasted, which its blocks take instead of CR LF.
    std::vector<LineBreak> pastedBreaks_;
    // Made for the first large text: most boxes never show one.
    LargeTextView* largeView_ = nullptr;
    LongWork* clipboardWork_ = nullptr;
};

} // namespace talvirance
