#include "textbox.h"

#include "largetextview.h"
#include "linebreaks.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

namespace talvirance {
namespace {

// Qt's box lays a text out whole: below these it does so in a few milliseconds.
constexpr qsizetype largeTextSize = 1'000'000;
constexpr qsizetype largeLineSize = 20'000;

} // namespace

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TextBox::onEdited);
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

const QString& TextBox::text() const {
    if (large_)
        return largeView_->text();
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
    if (isLarge(text))
        showLarge(text);
    else
        showInBox(text);
    emit Change();
}

void TextBox::showInBox(const QString& text) {
    if (large_) {
        const bool focused = largeView_->hasFocus();
        large_ = false;
        setFocusProxy(nullptr);
        largeView_->setFocusPolicy(Qt::NoFocus);
        largeView_->hide();
        largeView_->setText(QString());
        if (focused)
            setFocus();
    }
    text_ = text;
    stale_ = false;
    writing_ = true;
    setPlainText(withLf(text));
    writing_ = false;
}

void TextBox::showLarge(QString text) {
    const bool focused = hasFocus();
    writing_ = true;
    setPlainText(QString());
    writing_ = false;
    text_.clear();
    stale_ = false;
    large_ = true;
    if (!largeView_) {
        largeView_ = new LargeTextView(this);
        largeView_->setObjectName(QStringLiteral("LargeText"));
        connect(largeView_, &LargeTextView::edited, this, &TextBox::Change);
        // Next to the box in the focus order, not after the window's last widget, so that Tab
        // and Shift+Tab leave it for the box's neighbours.
        setTabOrder(this, largeView_);
    }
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
        cursor.insertBlock();
        setTextCursor(cursor);
        return;
    }
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier && !isReadOnly()) {
        insertPlainText(QStringLiteral("\t"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText())
        return;
    const QString pasted = fromOutside(source->text());
    QTextCursor cursor = textCursor();
    if (!isLarge(pasted)) {
        insertPlainText(withLf(pasted));
        return;
    }
    // Too large for the box: the whole text moves to the large view, the caret after the paste.
    const QString raw = document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    const QString before = withCrLf(raw.left(cursor.selectionStart()));
    QString after = withCrLf(raw.mid(cursor.selectionEnd()));
    showLarge(before + pasted + after);
    largeView_->setCursorPosition(before.size() + pasted.size());
    emit Change();
}

void TextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (largeView_)
        largeView_->setGeometry(rect());
}

} // namespace talvirance
