// A text of any size cut into display lines for a view that lays out only the
// lines it shows. The text itself is never changed by the cutting: a display
// line ends after a line break (CR LF, lone CR or lone LF, each one break) or,
// where the line would grow wider than the width, after the last group
// separator, space or slash that fits, or else before the character that
// does not fit. Long one-line codes thus wrap between their groups.
//
// The lines are found lazily: indexMore() extends the index by a bounded
// amount of text, so a caller can spread the work of a huge text over many
// turns of the event loop, while the lines already found can be shown.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace talvirance {

// The advance of each character in pixels, with a table for the Latin
// characters and a look-up for the others, kept once asked.
class CharAdvances {
public:
    explicit CharAdvances(std::function<qreal(const QString&)> measure);
    // The advance of the character at `i` of `text`; a surrogate pair counts on its first half.
    qreal at(const QString& text, qsizetype i) const {
        const char16_t c = text[i].unicode();
        return c < tableSize ? table_[c] : beyondTable(text, i);
    }

private:
    static constexpr int tableSize = 0x300;
    qreal beyondTable(const QString& text, qsizetype i) const;
    std::function<qreal(const QString&)> measure_;
    std::array<qreal, tableSize> table_{};
    mutable std::vector<std::pair<char32_t, qreal>> others_;
};

class WrappedText {
public:
    explicit WrappedText(CharAdvances advances);

    const QString& text() const { return text_; }
    // Replaces the text and forgets every line but the first start.
    void setText(QString text);
    // Lines at most `width` pixels wide (at least one character each); forgets the lines.
    void setWidth(qreal width);
    qreal width() const { return width_; }

    // Replaces `removed` characters at `position` by `inserted`, the lines around kept up to date.
    void replace(qsizetype position, qsizetype removed, const QString& inserted);

    // Finds the lines of about `characters` more characters; false once every line is known.
    bool indexMore(qsizetype characters);
    // Finds every line up to the one that holds `position`.
    void indexTo(qsizetype position);
    bool complete() const { return complete_; }

    // The lines found so far; the last one may not end where the index ends.
    int lineCount() const { return static_cast<int>(starts_.size()); }
    qsizetype lineStart(int line) const { return starts_[static_cast<std::size_t>(line)]; }
    // Where the line's text ends, before its line break.
    qsizetype lineTextEnd(int line) const;
    // The line that holds `position` among those found (the last found when beyond).
    int lineOf(qsizetype position) const;

    // `position` moved off the middle of a CR LF or of a surrogate pair, backwards.
    qsizetype snapped(qsizetype position) const;
    // The position one character before or after `position`, a CR LF being one.
    qsizetype previous(qsizetype position) const;
    qsizetype next(qsizetype position) const;

private:
    // From the start `from` of a display line, the start of the next one.
    qsizetype nextLineStart(qsizetype from) const;
    // Appends the start of the line after the last found; false once the text has ended.
    bool appendNextLine();
    // Lines from starts_.back() on until `enough` says stop, or the text ends.
    template <typename Stop> void extend(Stop enough);
    bool endsWithBreak() const;

    CharAdvances advances_;
    QString text_;
    qreal width_ = 1;
    std::vector<qsizetype> starts_{0};
    bool complete_ = false;
};

} // namespace talvirance
