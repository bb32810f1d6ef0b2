#include "textbox.h"

#include "linebreaks.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

namespace talvirance {

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, &TextBox::onEdited);
}

const QString& TextBox::text() const {
    if (stale_) {
        // The raw text keeps what toPlainText() would alter (no-break spaces);
        // its paragraph separators are the line breaks.
        text_ = document()->toRawText();
        text_.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        text_ = withCrLf(std::move(text_));
        stale_ = false;
    }
    return text_;
}

void TextBox::setText(const QString& text) {
    if (text == this->text())
        return;
    text_ = text;
    stale_ = false;
    writing_ = true;
    setPlainText(withLf(text));
    writing_ = false;
    emit Change();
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
        cursor.insertBlock();
        setTextCursor(cursor);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    if (source->hasText())
        insertPlainText(withLf(fromOutside(source->text())));
}

} // namespace talvirance
