#include "wrappedtext.h"

#include <algorithm>
#include <utility>

namespace talvirance {
namespace {

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// After these a line may wrap: the group separator of the codes, and the word and
// group gaps of prose and of codes written by other tools.
bool isWrapPoint(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char('\t');
}

} // namespace

CharAdvances::CharAdvances(std::function<qreal(const QString&)> measure)
    : measure_(std::move(measure)) {
    for (int c = 0; c < tableSize; ++c)
        table_[static_cast<std::size_t>(c)] = measure_(QString(QChar(c)));
    // The box lays a tab out to its next tab stop, at most this far.
    table_['\t'] = 80;
}

qreal CharAdvances::beyondTable(const QString& text, qsizetype i) const {
    const char16_t c = text[i].unicode();
    if (QChar::isLowSurrogate(c))
        return 0;
    const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size();
    const char32_t code = pair ? QChar::surrogateToUcs4(c, text[i + 1].unicode()) : c;
    for (const auto& [known, advance] : others_)
        if (known == code)
            return advance;
    const qreal advance = measure_(text.mid(i, pair ? 2 : 1));
    // Texts use few characters beyond the table; a long list would mean an unusual text.
    if (others_.size() < 4096)
        others_.emplace_back(code, advance);
    return advance;
}

WrappedText::WrappedText(CharAdvances advances)
    : advances_(std::move(advances)) {}

void WrappedText::setText(QString text) {
    text_ = std::move(text);
    starts_.assign(1, 0);
    complete_ = false;
}

void WrappedText::setWidth(qreal width) {
    width_ = std::max<qreal>(width, 1);
    starts_.assign(1, 0);
    complete_ = false;
}

qsizetype WrappedText::nextLineStart(qsizetype from) const {
    const QChar* data = text_.constData();
    const qsizetype size = text_.size();
    qreal x = 0;
    qsizetype wrapAfter = -1;
    for (qsizetype i = from; i < size; ++i) {
        const QChar c = data[i];
        if (c == QLatin1Char('\n'))
            return i + 1;
        if (c == QLatin1Char('\r'))
            return i + 1 < size && data[i + 1] == QLatin1Char('\n') ? i + 2 : i + 1;
        // Spaces hang past the edge rather than start a line.
        if (c == QLatin1Char(' ')) {
            wrapAfter = i + 1;
            continue;
        }
        x += advances_.at(text_, i);
        if (x > width_ && i > from)
            return wrapAfter > from ? wrapAfter : i;
        if (isWrapPoint(c))
            wrapAfter = i + 1;
    }
    return size;
}

bool WrappedText::endsWithBreak() const {
    return !text_.isEmpty() && isLineBreak(text_.back());
}

bool WrappedText::appendNextLine() {
    const qsizetype from = starts_.back();
    const qsizetype next = nextLineStart(from);
    if (next >= text_.size()) {
        // A text that ends with a line break ends with an empty line.
        if (next > from && endsWithBreak())
            starts_.push_back(next);
        complete_ = true;
        return false;
    }
    starts_.push_back(next);
    return true;
}

template <typename Stop> void WrappedText::extend(Stop enough) {
    while (!complete_ && !enough(starts_.back()))
        appendNextLine();
}

bool WrappedText::indexMore(qsizetype characters) {
    const qsizetype limit = starts_.back() + characters;
    extend([limit](qsizetype from) { return from >= limit; });
    return !complete_;
}

void WrappedText::indexTo(qsizetype position) {
    extend([position](qsizetype from) { return from > position; });
}

qsizetype WrappedText::lineTextEnd(int line) const {
    const qsizetype start = lineStart(line);
    qsizetype end = line + 1 < lineCount() ? lineStart(line + 1)
                    : complete_            ? text_.size()
                                           : nextLineStart(start);
    if (end > start && text_[end - 1] == QLatin1Char('\n'))
        --end;
    if (end > start && text_[end - 1] == QLatin1Char('\r'))
        --end;
    return end;
}

int WrappedText::lineOf(qsizetype position) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    return std::max(0, static_cast<int>(after - starts_.begin()) - 1);
}

void WrappedText::replace(qsizetype position, qsizetype removed, const QString& inserted) {
    text_.replace(position, removed, inserted);
    const qsizetype delta = inserted.size() - removed;
    const qsizetype editEnd = position + inserted.size();

    // A line's wrap depends on the text up to the character that overflowed it, which lies in
    // the line after it: two lines before the edit may change.
    const std::size_t keep = static_cast<std::size_t>(std::max(0, lineOf(position) - 2)) + 1;
    // Old starts past the removed text: where the new lines meet one of them, every line after
    // is the same text, cut the same way.
    std::vector<qsizetype> tail(
        std::lower_bound(starts_.begin() + static_cast<std::ptrdiff_t>(keep), starts_.end(),
                         position + removed),
        starts_.end());
    for (qsizetype& start : tail)
        start += delta;
    const bool wasComplete = complete_;
    starts_.resize(keep);
    complete_ = false;

    auto old = tail.begin();
    while (appendNextLine()) {
        const qsizetype next = starts_.back();
        while (old != tail.end() && *old < next)
            ++old;
        if (next < editEnd)
            continue;
        if (old != tail.end() && *old == next) {
            starts_.insert(starts_.end(), old + 1, tail.end());
            complete_ = wasComplete;
            return;
        }
        // Past the lines found before the edit: the index goes on from here later.
        if (old == tail.end() && !wasComplete)
            return;
    }
}

qsizetype WrappedText::snapped(qsizetype position) const {
    position = std::clamp<qsizetype>(position, 0, text_.size());
    if (position > 0 && position < text_.size()) {
        const QChar before = text_[position - 1];
        const QChar at = text_[position];
        if ((before == QLatin1Char('\r') && at == QLatin1Char('\n')) ||
            (before.isHighSurrogate() && at.isLowSurrogate()))
            --position;
    }
    return position;
}

qsizetype WrappedText::previous(qsizetype position) const {
    return position <= 0 ? 0 : snapped(position - 1);
}

qsizetype WrappedText::next(qsizetype position) const {
    if (position >= text_.size())
        return text_.size();
    return snapped(position + 1) == position ? position + 2 : position + 1;
}

} // namespace talvirance
