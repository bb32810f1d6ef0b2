/*
 * A text box that gives back a text with the line breaks it came with, and passes texts too large
 * for Qt's layout to a LargeTextView laid over it. The document holds one kind of break, so
 * lineBreaks_ records the real kind of each, in order, and onContentsChange() keeps it in step
 * with edits. text() joins the two again when stale_ says its cached result is out of date. While
 * large_ is set the view holds the text and the box stays empty. writing_ silences both document
 * handlers while the program itself fills the box, which then has to set lineBreaks_ and
 * blockCount_ on its own.
 */
#include "textbox.h"

#include "clipboardreader.h"
#include "largetextview.h"
#include "linebreaks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace talvirance {
namespace {

// Qt's box lays a text out whole: below these it does so in a few milliseconds.
constexpr qsizetype largeTextSize = 1'000'000;
// Length matters for a single line too: a text far below the total limit is large if one line is
// this long.
constexpr qsizetype largeLineSize = 20'000;

} // namespace

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent) {
    // Tab leaves the box; keyPressEvent() offers Ctrl+Tab for typing a tab.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TextBox::onEdited);
    // Before textChanged, so that a Change handler reading text() finds the breaks in step.
    connect(document(), &QTextDocument::contentsChange, this, &TextBox::onContentsChange);
}

// Turns each break into LF and notes its kind: "a\r\nb\rc" gives "a\nb\nc" and CrLf, Cr. `breaks`
// ends up with one entry for each LF returned, the order in which text() reads them back.
QString TextBox::boxText(const QString& text, std::vector<LineBreak>& breaks) {
    breaks.clear();
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The pair is tested before the lone CR, or it would count as two breaks.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            breaks.push_back(LineBreak::CrLf);
            ++i;
        } else if (c == u'\r') {
            breaks.push_back(LineBreak::Cr);
        } else if (c == u'\n') {
            breaks.push_back(LineBreak::Lf);
        } else if (c == QChar::ParagraphSeparator) {
            breaks.push_back(LineBreak::Paragraph);
        } else {
            plain += c;
            continue;
        }
        plain += u'\n';
    }
    return plain;
}

void TextBox::onContentsChange(int position, int, int added) {
    if (writing_)
        return;
    QTextDocument* doc = document();
    // The breaks before `position` are those of the blocks before it; the edit replaced some
    // of those after by the ones it brought.
    const int last = doc->characterCount() - 1;
    QTextCursor inserted(doc);
    // The last valid cursor position is one less than the character count, and the reported range
    // can reach past it.
    inserted.setPosition(std::min(position, last));
    inserted.setPosition(std::min(position + added, last), QTextCursor::KeepAnchor);
    const auto addedBreaks =
        static_cast<std::size_t>(inserted.selectedText().count(QChar::ParagraphSeparator));
    const std::size_t first = std::min(
        static_cast<std::size_t>(doc->findBlock(position).blockNumber()), lineBreaks_.size());
    // Blocks before, less blocks now, plus breaks added, gives the breaks removed. Replacing a
    // selection with two breaks by a text with one takes 5 blocks to 4: 5 - 4 + 1 = 2. The bounds
    // keep the erase inside lineBreaks_.
    const std::size_t removedBreaks =
        std::min(static_cast<std::size_t>(
                     std::max(0, blockCount_ - doc->blockCount() + static_cast<int>(addedBreaks))),
                 lineBreaks_.size() - first);
    blockCount_ = doc->blockCount();
    const auto begin = lineBreaks_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto at = lineBreaks_.erase(begin, begin + static_cast<std::ptrdiff_t>(removedBreaks));
    // During a paste, pastedBreaks_ holds the kinds of the pasted breaks, used if their number
    // agrees with what was added. A typed break finds it empty and becomes CR LF.
    if (pastedBreaks_.size() == addedBreaks)
        lineBreaks_.insert(at, pastedBreaks_.begin(), pastedBreaks_.end());
    else
        lineBreaks_.insert(at, addedBreaks, LineBreak::CrLf);
    // A break the count above could not place is taken as CR LF, as typed.
    lineBreaks_.resize(static_cast<std::size_t>(blockCount_ - 1), LineBreak::CrLf);
}

// The document counts a break as one character, text() counts CR LF as two. Position 5 in the
// third block, after one CrLf and one Lf, is 6 in text().
qsizetype TextBox::textPosition(int documentPosition) const {
    const int block = document()->findBlock(documentPosition).blockNumber();
    const auto crLfs =
        std::count(lineBreaks_.begin(),
                   lineBreaks_.begin() + std::min<std::ptrdiff_t>(block, std::ssize(lineBreaks_)),
                   LineBreak::CrLf);
    return documentPosition + crLfs;
}

bool TextBox::isLarge(const QString& text) {
    if (text.size() > largeTextSize)
        return true;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r'))
            lineStart = i + 1;
        else if (i - lineStart >= largeLineSize)
            return true;
    }
    return false;
}

// Rebuilds the text when an edit has made it stale, else returns the cached one. The reference is
// to a member, so a caller that goes on to change the box must copy what it needs first.
const QString& TextBox::text() const {
    if (large_)
        return largeView_->text();
    if (stale_) {
        // The raw text keeps what toPlainText() would alter (no-break spaces);
        // its paragraph separators are the line breaks.
        const QString raw = document()->toRawText();
        text_.clear();
        text_.reserve(raw.size() + std::ssize(lineBreaks_));
        qsizetype copied = 0;
        std::size_t line = 0;
        for (qsizetype at = raw.indexOf(QChar::ParagraphSeparator); at >= 0;
             at = raw.indexOf(QChar::ParagraphSeparator, at + 1), ++line) {
            text_ += QStringView(raw).sliced(copied, at - copied);
            copied = at + 1;
            switch (line < lineBreaks_.size() ? lineBreaks_[line] : LineBreak::CrLf) {
            case LineBreak::CrLf:
                text_ += QStringLiteral("\r\n");
                break;
            case LineBreak::Cr:
                text_ += u'\r';
                break;
            case LineBreak::Lf:
                text_ += u'\n';
                break;
            case LineBreak::Paragraph:
                text_ += QChar::ParagraphSeparator;
                break;
            }
        }
        // What follows the last break, or the whole text when there is none.
        text_ += QStringView(raw).sliced(copied);
        stale_ = false;
    }
    return text_;
}

void TextBox::setText(const QString& text) {
    // Writing the text already shown raises no Change and keeps the caret and the undo history.
    if (text == this->text())
        return;
    if (isLarge(text))
        showLarge(text);
    else
        showInBox(text);
    // onEdited() kept quiet during the write, so the change is announced here, when text and
    // breaks agree.
    emit Change();
}

void TextBox::showInBox(const QString& text) {
    if (large_) {
        const bool focused = largeView_->hasFocus();
        large_ = false;
        // The proxy goes before setFocus() below, which would otherwise send the focus back to the
        // hidden view.
        setFocusProxy(nullptr);
        largeView_->setFocusPolicy(Qt::NoFocus);
        largeView_->hide();
        largeView_->setText(QString());
        if (focused)
            setFocus();
    }
    // The cache takes the given text as it is, so text() has nothing to rebuild until the next
    // edit.
    text_ = text;
    stale_ = false;
    writing_ = true;
    setPlainText(boxText(text, lineBreaks_));
    writing_ = false;
    blockCount_ = document()->blockCount();
}

// `text` is taken by value, so that clearing text_ below cannot empty it when the caller passed
// that very member.
void TextBox::showLarge(QString text) {
    const bool focused = hasFocus();
    writing_ = true;
    setPlainText(QString());
    writing_ = false;
    lineBreaks_.clear();
    // An empty document still has one block, and no break.
    blockCount_ = 1;
    text_.clear();
    stale_ = false;
    large_ = true;
    if (!largeView_) {
        largeView_ = new LargeTextView(this);
        largeView_->setObjectName(QStringLiteral("LargeText"));
        connect(largeView_, &LargeTextView::edited, this, &TextBox::Change);
        connect(largeView_, &LargeTextView::pasteRequested, this, &TextBox::pasteClipboard);
        // Next to the box in the focus order, not after the window's last widget, so that Tab
        // and Shift+Tab leave it for the box's neighbours.
        setTabOrder(this, largeView_);
    }
    // The view outlives a return to the box, so its look is copied again at each switch in case
    // the box's has changed.
    largeView_->setFont(font());
    largeView_->viewport()->setPalette(viewport()->palette());
    largeView_->viewport()->setAutoFillBackground(true);
    largeView_->setFrameShape(frameShape());
    largeView_->setReadOnly(isReadOnly());
    // Screen readers meet the view in the box's place.
    largeView_->setAccessibleName(accessibleName());
    largeView_->setGeometry(rect());
    largeView_->setText(std::move(text));
    largeView_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(largeView_);
    largeView_->show();
    if (focused)
        largeView_->setFocus();
}

void TextBox::onEdited() {
    if (writing_)
        return;
    stale_ = true;
    emit Change();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::InsertLineSeparator) && !isReadOnly()) {
        QTextCursor cursor = textCursor();
        // A new block instead of Qt's line separator, which text() would not take for a line
        // break.
        cursor.insertBlock();
        setTextCursor(cursor);
        return;
    }
    // A separator that a keyboard gives for a new line makes one.
    if (!isReadOnly() && (event->text().contains(QChar::LineSeparator) ||
                          event->text().contains(QChar::ParagraphSeparator))) {
        insertPlainText(withLf(fromKeyboard(event->text())));
        return;
    }
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier && !isReadOnly()) {
        insertPlainText(QStringLiteral("\t"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    // A paste from the clipboard goes through pasteClipboard(); other sources, such as a drop, are
    // inserted directly.
    if (source == QGuiApplication::clipboard()->mimeData()) {
        pasteClipboard();
        return;
    }
    if (source->hasText())
        insertPasted(source->text());
}

void TextBox::pasteClipboard() {
    if (!clipboardWork_) {
        insertPasted(QGuiApplication::clipboard()->text());
        return;
    }
    // The box may be gone when the text arrives, hence the guarded pointer.
    readClipboardText(*clipboardWork_, [box = QPointer<TextBox>(this)](const QString& text) {
        if (box)
            box->insertPasted(text);
    });
}

void TextBox::insertPasted(const QString& clip) {
    if (isReadOnly() || clip.isEmpty())
        return;
    const QString pasted = fromOutside(clip);
    if (large_) {
        largeView_->paste(pasted);
        return;
    }
    const QTextCursor cursor = textCursor();
    if (!isLarge(pasted)) {
        // pastedBreaks_ is filled before the insertion, whose contentsChange reads it, and emptied
        // after, so that later typing does not inherit these kinds.
        const QString plain = boxText(pasted, pastedBreaks_);
        insertPlainText(plain);
        pastedBreaks_.clear();
        return;
    }
    // Too large for the box: the whole text moves to the large view, the caret after the paste.
    const QString& whole = text();
    // Both parts are copied out before showLarge() clears the member `whole` refers to. The
    // selection between them is what the paste replaces.
    const QString before = whole.left(textPosition(cursor.selectionStart()));
    const QString after = whole.mid(textPosition(cursor.selectionEnd()));
    showLarge(before + pasted + after);
    largeView_->setCursorPosition(before.size() + pasted.size());
    emit Change();
}

void TextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // The view lies over the box outside any layout, so it has to follow its size by hand.
    if (largeView_)
        largeView_->setGeometry(rect());
}

} // namespace talvirance
