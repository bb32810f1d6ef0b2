/*
 * Shows and edits one long text without laying all of it out: painting and hit testing build a
 * layout for single lines as they need them. lines_ holds the text and the index of its wrapped
 * lines, and a zero-interval timer extends that index in steps until it is complete, so positions
 * near the end may have no line yet. The caret and the anchor are positions in the text, and the
 * selection is what lies between them. Edits pass through apply, which records how to undo them,
 * replaces the text, restarts the indexing if needed and emits edited.
 */
#include "largetextview.h"

#include "linebreaks.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <algorithm>

namespace talvirance {
namespace {

// The inner margin of Qt's text box, kept so that both views place text alike.
constexpr int margin = 4;
// Characters cut into lines per turn of the event loop: a few milliseconds' work.
constexpr qsizetype indexingStep = 1 << 18;
// How long one timer turn goes on taking steps. The clock is read after a step, so a turn can
// overrun by the length of that step.
constexpr qint64 indexingTurnMs = 8;

// The metrics are captured by value, so the result keeps measuring with this font after the
// widget's font changes; changeEvent has to build a new one.
CharAdvances advancesOf(const QFont& font) {
    const QFontMetricsF metrics(font);
    return CharAdvances([metrics](const QString& c) { return metrics.horizontalAdvance(c); });
}

// Slashes separate words as blanks do: a word move forward from the start of "a/b" lands on the
// "b".
bool isSpace(QChar c) {
    return c.isSpace() || c == QLatin1Char('\\') || c == QLatin1Char('/');
}

} // namespace

LargeTextView::LargeTextView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , lines_(advancesOf(font())) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that came and went with the number of lines would change the viewport's width, and so
    // wrap the whole text again while it is being indexed.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this attribute Qt sends the widget no input method events, and composed characters
    // would never reach inputMethodEvent.
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    lines_.setWidth(viewport()->width() - 2 * margin);
    connect(&blink_, &QTimer::timeout, this, [this] {
        caretShown_ = !caretShown_;
        viewport()->update(caretRect());
    });
    // With an interval of zero the timer fires once the pending events are handled, so the
    // indexing uses idle time and keys and painting still get through.
    indexing_.setInterval(0);
    connect(&indexing_, &QTimer::timeout, this, &LargeTextView::indexSome);
}

// Replaces the whole text without emitting edited. The undo and redo stacks go because their edits
// hold positions in the old text. A first step is indexed at once, so the top of the text can be
// painted without waiting for the timer.
void LargeTextView::setText(QString text) {
    lines_.setText(std::move(text));
    undo_.clear();
    redo_.clear();
    caret_ = anchor_ = 0;
    wantedX_ = -1;
    lines_.indexMore(indexingStep);
    updateScrollRange();
    verticalScrollBar()->setValue(0);
    if (!lines_.complete())
        indexing_.start();
    viewport()->update();
}

// The scroll bar's value is the number of the first line shown, not a pixel offset; the scroll
// position is kept nowhere else.
int LargeTextView::topLine() const {
    return verticalScrollBar()->value();
}

int LargeTextView::lineHeight() const {
    return std::max(1, fontMetrics().lineSpacing());
}

// Counts whole lines only; paintEvent draws one more for a line cut by the lower edge. It is at
// least 1, so that a page move still moves in a very low view.
int LargeTextView::visibleLines() const {
    return std::max(1, (viewport()->height() - margin) / lineHeight());
}

void LargeTextView::updateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    // The greatest value puts the last line at the bottom: 100 lines with 20 visible give 0 to 80.
    // The bar clamps its value to this range, so the range must be updated before scrolling to a
    // newly found line.
    bar->setRange(0, std::max(0, lines_.lineCount() - visibleLines()));
    bar->setPageStep(visibleLines());
    bar->setSingleStep(1);
}

void LargeTextView::indexSome() {
    QElapsedTimer turn;
    turn.start();
    while (lines_.indexMore(indexingStep) && turn.elapsed() < indexingTurnMs) {
    }
    if (lines_.complete())
        indexing_.stop();
    updateScrollRange();
    revealWhenIndexed();
}

// Until the index is complete, the last line found may still change, so only positions before its
// start count. With lines found at 0, 40 and 75, position 74 is indexed and 80 is not.
bool LargeTextView::isIndexed(qsizetype position) const {
    return lines_.complete() || position < lines_.lineStart(lines_.lineCount() - 1);
}

// Carries out the scrolling that had to wait for the index: back to the character that was on top
// before a rewrap (keptTop_, -1 when there is none), then to a caret that lay too far ahead.
void LargeTextView::revealWhenIndexed() {
    if (keptTop_ >= 0 && isIndexed(keptTop_)) {
        verticalScrollBar()->setValue(lines_.lineOf(keptTop_));
        keptTop_ = -1;
    }
    if (revealCaret_ && isIndexed(caret_)) {
        revealCaret_ = false;
        ensureCaretVisible();
        viewport()->update();
    }
}

void LargeTextView::rewrap() {
    // Line numbers change with the width, so the place is remembered as the first character of the
    // top line. It has to be read before setWidth discards the old lines.
    const qsizetype top = lines_.lineStart(std::min(topLine(), lines_.lineCount() - 1));
    lines_.setWidth(viewport()->width() - 2 * margin);
    lines_.indexMore(indexingStep);
    updateScrollRange();
    verticalScrollBar()->setValue(0);
    keptTop_ = top;
    if (!lines_.complete())
        indexing_.start();
    revealWhenIndexed();
    viewport()->update();
}

void LargeTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Only a new width moves the line breaks; a new height changes just how many lines fit, which
    // spares a long text a second indexing.
    if (viewport()->width() - 2 * margin != lines_.width())
        rewrap();
    else
        updateScrollRange();
}

void LargeTextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The text stays; only its measures changed.
        QString text = lines_.text();
        // The index measures with the font it was built for, so a new one is made; it gets its
        // width from rewrap. The undo stacks stay valid, since the positions in the text are the
        // same.
        lines_ = WrappedText(advancesOf(font()));
        lines_.setText(std::move(text));
        rewrap();
    }
}

// Lays out a single line of the index. Wrapping is off because lines_ has already chosen the
// breaks; the layout therefore has exactly one line, which callers read as lineAt(0).
void LargeTextView::layOutLine(QTextLayout& layout, int line) const {
    const qsizetype start = lines_.lineStart(line);
    layout.setText(lines_.text().mid(start, lines_.lineTextEnd(line) - start));
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

void LargeTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int height = lineHeight();
    const int first = topLine();
    // One line beyond the whole ones, for the line that the lower edge cuts.
    const int last = std::min(lines_.lineCount(), first + visibleLines() + 1);
    const qsizetype selectionStart = std::min(caret_, anchor_);
    const qsizetype selectionEnd = std::max(caret_, anchor_);
    const int caretLine = lines_.lineOf(caret_);
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    painter.setPen(palette().color(QPalette::Text));
    for (int line = first; line < last; ++line) {
        QTextLayout layout;
        layOutLine(layout, line);
        const qsizetype start = lines_.lineStart(line);
        const QPointF origin(margin, margin + (line - first) * height);
        QList<QTextLayout::FormatRange> selections;
        // The selection is clipped to the line and counted from its start. For a line of 50
        // characters starting at 100 and a selection from 120 to 200, from is 20 and to is 50, so
        // 30 characters are highlighted. On a line outside the selection, to does not exceed from.
        const qsizetype from = std::max(selectionStart, start) - start;
        const qsizetype to = std::min(selectionEnd, start + layout.text().size()) - start;
        if (to > from)
            selections.push_back({static_cast<int>(from), static_cast<int>(to - from), selected});
        layout.draw(&painter, origin, selections);
        if (line == caretLine && caretShown_ && hasFocus() && isIndexed(caret_))
            layout.drawCursor(&painter, origin, static_cast<int>(caret_ - start));
    }
}

qsizetype LargeTextView::positionAt(QPoint point) {
    // A point above the first line counts as on it, and one below the text falls on the last line
    // found. With a line height of 16, y = 50 gives (50 - 4) / 16 = 2, the third line shown.
    int line = topLine() + std::max(0, point.y() - margin) / lineHeight();
    line = std::clamp(line, 0, lines_.lineCount() - 1);
    QTextLayout layout;
    layOutLine(layout, line);
    return lines_.snapped(lines_.lineStart(line) + layout.lineAt(0).xToCursor(point.x() - margin));
}

QRect LargeTextView::caretRect() const {
    const int line = lines_.lineOf(caret_);
    QTextLayout layout;
    layOutLine(layout, line);
    const qreal x = layout.lineAt(0).cursorToX(static_cast<int>(caret_ - lines_.lineStart(line)));
    const int y = margin + (line - topLine()) * lineHeight();
    // Five pixels around the caret, starting two to its left, so that a blink repaints the whole
    // stroke and little else.
    return QRect(static_cast<int>(x) + margin - 2, y, 5, lineHeight());
}

void LargeTextView::ensureCaretVisible() {
    // Far beyond the lines found, the caret is shown once the index reaches it.
    if (!isIndexed(caret_) && caret_ - lines_.lineStart(lines_.lineCount() - 1) > indexingStep) {
        // Indexing that far here would block the window. The timer does it, and revealWhenIndexed
        // calls this method again once the caret's line is known.
        revealCaret_ = true;
        indexing_.start();
        return;
    }
    lines_.indexTo(caret_);
    updateScrollRange();
    const int line = lines_.lineOf(caret_);
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value())
        bar->setValue(line);
    else if (line >= bar->value() + visibleLines())
        bar->setValue(line - visibleLines() + 1);
}

// Leaving the anchor in place is what extends the selection; moving it along with the caret drops
// the selection.
void LargeTextView::setCursorPosition(qsizetype position, bool select) {
    caret_ = lines_.snapped(position);
    if (!select)
        anchor_ = caret_;
    ensureCaretVisible();
    restartBlink();
    viewport()->update();
}

void LargeTextView::selectAll() {
    anchor_ = 0;
    caret_ = text().size();
    ensureCaretVisible();
    viewport()->update();
}

QString LargeTextView::selectedText() const {
    const qsizetype start = std::min(caret_, anchor_);
    return text().mid(start, std::max(caret_, anchor_) - start);
}

// Returns the position some lines up or down without moving the caret. wantedX_ keeps the x where
// the run of vertical moves began, so that crossing a short line does not pull the caret left for
// good; a negative value means none is held.
qsizetype LargeTextView::verticalMove(int lines) {
    const int line = lines_.lineOf(caret_);
    QTextLayout layout;
    layOutLine(layout, line);
    if (wantedX_ < 0)
        wantedX_ = layout.lineAt(0).cursorToX(static_cast<int>(caret_ - lines_.lineStart(line)));
    if (lines > 0)
        lines_.indexTo(lines_.lineStart(line) + 1);
    const int target = line + lines;
    if (target < 0)
        return 0;
    if (target >= lines_.lineCount()) {
        lines_.indexTo(lines_.lineStart(lines_.lineCount() - 1) + 1);
        if (target >= lines_.lineCount())
            return lines_.complete() ? text().size() : lines_.lineStart(lines_.lineCount() - 1);
    }
    QTextLayout there;
    layOutLine(there, target);
    return lines_.snapped(lines_.lineStart(target) + there.lineAt(0).xToCursor(wantedX_));
}

// Forward, it passes the rest of the word and then the separators, ending where the next word
// starts; backward, it does the reverse. In "ab / cd", 0 leads to 5, and 5 back to 0.
qsizetype LargeTextView::wordEnd(qsizetype position, bool forward) const {
    const QString& t = text();
    if (forward) {
        while (position < t.size() && !isSpace(t[position]))
            ++position;
        while (position < t.size() && isSpace(t[position]))
            ++position;
    } else {
        while (position > 0 && isSpace(t[position - 1]))
            --position;
        while (position > 0 && !isSpace(t[position - 1]))
            --position;
    }
    return lines_.snapped(position);
}

// Returns false if the key is no caret move, and keyPressEvent then tries its other meanings. Each
// move is paired with the key that makes it while selecting, so both share one target.
bool LargeTextView::moveByKey(QKeyEvent* event) {
    using K = QKeySequence;
    struct Move {
        K::StandardKey move;
        K::StandardKey select;
    };
    const qsizetype size = text().size();
    const int line = lines_.lineOf(caret_);
    const auto target = [&](K::StandardKey key) -> qsizetype {
        switch (key) {
        case K::MoveToNextChar:
            return lines_.next(caret_);
        case K::MoveToPreviousChar:
            return lines_.previous(caret_);
        case K::MoveToNextWord:
            return wordEnd(caret_, true);
        case K::MoveToPreviousWord:
            return wordEnd(caret_, false);
        case K::MoveToNextLine:
            return verticalMove(1);
        case K::MoveToPreviousLine:
            return verticalMove(-1);
        case K::MoveToNextPage:
            return verticalMove(visibleLines());
        case K::MoveToPreviousPage:
            return verticalMove(-visibleLines());
        case K::MoveToStartOfLine:
            return lines_.lineStart(line);
        case K::MoveToEndOfLine:
            return lines_.lineTextEnd(line);
        case K::MoveToStartOfDocument:
            return 0;
        default:
            return size;
        }
    };
    static const Move moves[] = {
        {K::MoveToNextChar, K::SelectNextChar},
        {K::MoveToPreviousChar, K::SelectPreviousChar},
        {K::MoveToNextWord, K::SelectNextWord},
        {K::MoveToPreviousWord, K::SelectPreviousWord},
        {K::MoveToNextLine, K::SelectNextLine},
        {K::MoveToPreviousLine, K::SelectPreviousLine},
        {K::MoveToNextPage, K::SelectNextPage},
        {K::MoveToPreviousPage, K::SelectPreviousPage},
        {K::MoveToStartOfLine, K::SelectStartOfLine},
        {K::MoveToEndOfLine, K::SelectEndOfLine},
        {K::MoveToStartOfDocument, K::SelectStartOfDocument},
        {K::MoveToEndOfDocument, K::SelectEndOfDocument},
    };
    for (const Move& move : moves) {
        const bool select = event->matches(move.select);
        if (!select && !event->matches(move.move))
            continue;
        const bool vertical = move.move == K::MoveToNextLine ||
                              move.move == K::MoveToPreviousLine ||
                              move.move == K::MoveToNextPage || move.move == K::MoveToPreviousPage;
        const qsizetype position = target(move.move);
        // A horizontal move sets a new column, which the next vertical move must measure afresh.
        if (!vertical)
            wantedX_ = -1;
        const qreal keptX = wantedX_;
        setCursorPosition(position, select);
        wantedX_ = keptX;
        return true;
    }
    return false;
}

void LargeTextView::keyPressEvent(QKeyEvent* event) {
    restartBlink();
    if (moveByKey(event))
        return;
    if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Undo) {
        takeBack(undo_, redo_);
    } else if (event == QKeySequence::Redo) {
        takeBack(redo_, undo_);
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Cut) {
        // The copy comes first because insert removes the selection. With nothing selected neither
        // call does anything, and in a read-only view the text is copied but stays.
        copy();
        insert(QString());
    } else if (event == QKeySequence::Paste) {
        if (!readOnly_)
            emit pasteRequested();
    } else if (event->key() == Qt::Key_Backspace) {
        removeCharacter(false);
    } else if (event == QKeySequence::Delete) {
        removeCharacter(true);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        insert(QStringLiteral("\r\n"));
    } else if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        // Tab moves the focus; Ctrl+Tab is how a tab character is typed.
        insert(QStringLiteral("\t"));
    } else if (!event->text().isEmpty() && event->text().front().isPrint()) {
        // The test for a printable first character above keeps out the control characters that
        // some Ctrl combinations carry as their text.
        insert(fromKeyboard(event->text()));
    } else {
        // An ignored key goes on to the parent widget.
        event->ignore();
    }
}

// Replaces the selection, or inserts at the caret if there is none; an empty string deletes the
// selection. A new edit clears the redo stack, whose positions belong to a text that no longer
// comes back.
void LargeTextView::insert(const QString& inserted) {
    if (readOnly_)
        return;
    const qsizetype start = std::min(caret_, anchor_);
    const qsizetype removed = std::max(caret_, anchor_) - start;
    if (removed == 0 && inserted.isEmpty())
        return;
    redo_.clear();
    apply(start, removed, inserted, undo_);
}

// Undo and redo are the same step with the stacks exchanged. If "abc" replaced "xy" at 10, undoing
// puts "xy" over the 3 characters at 10, and apply records on the other stack the edit that
// reverses this.
void LargeTextView::takeBack(std::vector<Edit>& from, std::vector<Edit>& to) {
    if (readOnly_ || from.empty())
        return;
    const Edit edit = std::move(from.back());
    from.pop_back();
    apply(edit.start, edit.inserted.size(), edit.removed, to);
}

void LargeTextView::apply(qsizetype start, qsizetype removed, const QString& inserted,
                          std::vector<Edit>& undone) {
    // The removed text must be read before replace overwrites it. Each call makes an entry of its
    // own, so three typed characters take three undos.
    undone.push_back({start, text().mid(start, removed), inserted});
    lines_.replace(start, removed, inserted);
    caret_ = anchor_ = start + inserted.size();
    wantedX_ = -1;
    if (!lines_.complete())
        indexing_.start();
    ensureCaretVisible();
    viewport()->update();
    emit edited();
}

void LargeTextView::removeCharacter(bool forward) {
    // The caret moves first to select the character: a read-only view would keep that selection.
    if (readOnly_)
        return;
    // A selection is deleted as it stands, whichever key was pressed. Otherwise the deletion
    // covers the same step as an arrow key.
    if (caret_ == anchor_)
        caret_ = forward ? lines_.next(caret_) : lines_.previous(caret_);
    insert(QString());
}

void LargeTextView::copy() const {
    if (caret_ != anchor_)
        QGuiApplication::clipboard()->setText(withPlatformLineBreaks(selectedText()));
}

void LargeTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    wantedX_ = -1;
    setCursorPosition(positionAt(event->position().toPoint()),
                      event->modifiers() & Qt::ShiftModifier);
}

void LargeTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Dragging past an edge scrolls a line at a time.
    const QPoint point = event->position().toPoint();
    QScrollBar* bar = verticalScrollBar();
    // The scrolling comes before positionAt, which counts from the top line, so the selection
    // reaches the line just brought into view.
    if (point.y() < 0)
        bar->setValue(bar->value() - 1);
    else if (point.y() > viewport()->height())
        bar->setValue(bar->value() + 1);
    setCursorPosition(positionAt(point), true);
}

void LargeTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const qsizetype at = positionAt(event->position().toPoint());
    // The search back starts one character further on, so that a click at the start of a word
    // finds that word. In "ab cd", position 3 becomes 4 and leads back to 3; from 3 itself it
    // would reach 0.
    anchor_ = wordEnd(std::min(at + 1, text().size()), false);
    caret_ = anchor_;
    while (caret_ < text().size() && !isSpace(text()[caret_]))
        ++caret_;
    caret_ = lines_.snapped(caret_);
    viewport()->update();
}

void LargeTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void LargeTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    viewport()->update();
}

// Shows the caret at once, so that it stays visible while the user types or moves. The flash time
// covers a full cycle, on and off, so the timer takes half: 1000 ms gives a change every 500. With
// a time of zero the timer is not started.
void LargeTextView::restartBlink() {
    caretShown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash > 0 && hasFocus())
        blink_.start(flash / 2);
    viewport()->update(caretRect());
}

void LargeTextView::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text enters the message; text still being composed is not shown in the view.
    if (!event->commitString().isEmpty())
        insert(fromKeyboard(event->commitString()));
    event->accept();
}

QVariant LargeTextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The input method places its candidate window by this rectangle.
    if (query == Qt::ImCursorRectangle)
        return caretRect();
    if (query == Qt::ImEnabled)
        return !readOnly_;
    return QAbstractScrollArea::inputMethodQuery(query);
}

void LargeTextView::contextMenuEvent(QContextMenuEvent* event) {
    const bool selection = caret_ != anchor_;
    const bool editable = !readOnly_;
    QMenu menu(this);
    const auto add = [&](const QString& caption, bool enabled, auto act) {
        QAction* action = menu.addAction(caption);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, act);
    };
    add(QStringLiteral("&Annuler"), editable && !undo_.empty(), [this] { takeBack(undo_, redo_); });
    add(QStringLiteral("&Rétablir"), editable && !redo_.empty(),
        [this] { takeBack(redo_, undo_); });
    menu.addSeparator();
    add(QStringLiteral("Co&uper"), editable && selection, [this] {
        copy();
        insert(QString());
    });
    add(QStringLiteral("&Copier"), selection, [this] { copy(); });
    add(QStringLiteral("Co&ller"), editable, [this] { emit pasteRequested(); });
    add(QStringLiteral("Supprimer"), editable && selection, [this] { insert(QString()); });
    menu.addSeparator();
    add(QStringLiteral("Tout sélectionner"), !text().isEmpty(), [this] { selectAll(); });
    menu.exec(event->globalPos());
}

void LargeTextView::scrollContentsBy(int, int) {
    // The bar counts lines, so its offsets are no pixel distances by which the picture could be
    // shifted; the view is drawn again.
    viewport()->update();
}

} // namespace talvirance
