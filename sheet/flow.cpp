/*
 * Breaks a text into lines of a given width. Atomiser reads the text once and hands over atoms,
 * which are words, code groups or line breaks, each with the gap that precedes it; LineBuilder
 * places them one by one and starts a new line when the next does not fit. The style decides where
 * a line may end, after separators or between words, and whether the cells stand over boxes. With
 * boxes each cell stays a piece of its own, while without them a line is a single run of text.
 */
#include "sheet/flow.h"

#include <algorithm>

namespace talvirance::sheet {
namespace {

// Gaps in points, with boxes, for the three separators.
constexpr double kLetterGap = 8;
constexpr double kWordGap = 24;
constexpr double kSentenceGap = 44;
// Room between two lines, as a share of the face's line spacing.
constexpr double kLineSpacingFactor = 1.15;
constexpr double kBoxedLineExtra = 8;

constexpr QChar kSeparator = QLatin1Char('\\');

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// `width` is the room taken on the line, at least a box wide when boxed; `textWidth` is that of
// the text alone, which lets the caller centre it over the box.
struct Cell {
    QString text;
    double width;
    double textWidth;
    bool boxed;
};

// What goes on a line in one piece unless it is wider than the line; a line may end before it.
struct Atom {
    std::vector<Cell> cells;
    double gapBefore = 0;
    QString gapText; // what the gap is made of when the line is written as one run
    bool lineBreak = false;
};

class LineBuilder {
public:
    LineBuilder(const FlowStyle& style, double width, const SheetMetrics& metrics)
        : style_(style)
        , width_(width)
        , metrics_(metrics)
        , hyphen_(hyphenWidth(style, metrics)) {}

    void add(const Atom& atom) {
        // Ends the line even when it is empty, so two breaks in a row leave a blank line. A break
        // that ends the text adds none, as finish() skips an empty line.
        if (atom.lineBreak) {
            endLine();
            return;
        }
        const double gap = empty() ? 0 : atom.gapBefore;
        const double width = atomWidth(atom);
        if (!empty() && x_ + gap + width > width_)
            endLine();
        // An atom wider than a full line has failed the test above too, so addSplit() starts on an
        // empty line.
        if (width > width_) {
            addSplit(atom);
            return;
        }
        // The gap is worked out again here because endLine() may just have emptied the line, and a
        // gap at the start of a line is dropped.
        for (std::size_t i = 0; i < atom.cells.size(); ++i)
            place(atom.cells[i], i == 0 ? (empty() ? 0 : atom.gapBefore) : innerGap(),
                  i == 0 && !empty() ? atom.gapText : QString());
    }

    std::vector<FlowLine> finish() {
        if (!empty())
            endLine();
        return std::move(lines_);
    }

private:
    bool empty() const { return line_.pieces.empty(); }
    double innerGap() const { return style_.boxes ? kLetterCellGap : 0; }

    double atomWidth(const Atom& atom) const {
        double width = 0;
        for (const Cell& cell : atom.cells)
            width += cell.width;
        // Needs at least one cell, or the count would wrap round. Atomiser delivers atoms without
        // cells only for line breaks, which add() handles before it comes here.
        return width + innerGap() * static_cast<double>(atom.cells.size() - 1);
    }

    void endLine() {
        lines_.push_back(std::move(line_));
        line_ = {};
        x_ = 0;
    }

    // `inWord`: the cell goes on the word of the cell before it. `reserve`: the room a hyphen
    // needs after the cell, when the word may be cut there.
    void place(const Cell& cell, double gap, const QString& gapText, bool inWord = false,
               double reserve = 0) {
        // On an empty line the cell is placed whatever its width, so a wide cell cannot cause
        // endless empty lines.
        if (!empty() && x_ + gap + cell.width + reserve > width_) {
            line_.cutInWord = inWord;
            endLine();
            gap = 0;
        }
        if (style_.boxes || empty()) {
            line_.pieces.push_back(
                {cell.text, x_ + (empty() ? 0 : gap), cell.width, cell.textWidth, cell.boxed});
        } else {
            // Without boxes the line has one piece that grows, so a gap must be written as text as
            // well as added to the width. For code groups the gap text is empty, as their
            // backslashes are part of the cell.
            FlowPiece& run = line_.pieces.front();
            run.text += gapText + cell.text;
            run.width += gap + cell.width;
            run.textWidth = run.width;
        }
        x_ = line_.pieces.back().x + line_.pieces.back().width;
    }

    // An atom wider than a line: its cells one by one, and a cell too wide by characters.
    void addSplit(const Atom& atom) {
        for (std::size_t i = 0; i < atom.cells.size(); ++i) {
            const Cell& cell = atom.cells[i];
            const double gap = i == 0 ? (empty() ? 0 : atom.gapBefore) : innerGap();
            // The last cell of the word needs no room for a hyphen. In a width of 90 with a hyphen
            // of 6, a cell ending at 86 stays if it is the last one, but goes to the next line if
            // more follow, as 92 is too wide.
            const double reserve = i + 1 < atom.cells.size() ? hyphen_ : 0;
            if (cell.width + reserve <= width_) {
                place(cell, gap, i == 0 ? atom.gapText : QString(), i > 0, reserve);
                continue;
            }
            if (!empty())
                endLine();
            QString chunk;
            double chunkWidth = 0;
            forEachCodePoint(cell.text, [&](char32_t, QStringView character) {
                const double w = metrics_.width(style_.font, character);
                // A chunk takes at least one character, even one wider than the line, so the
                // cutting always moves on. With width 50, characters of 12 and a hyphen of 6, a
                // line takes 3 characters, since a fourth would need 36 + 12 + 6 = 54.
                if (!chunk.isEmpty() && chunkWidth + w + hyphen_ > width_) {
                    place({chunk, chunkWidth, chunkWidth, cell.boxed}, 0, {});
                    line_.cutInWord = true;
                    endLine();
                    chunk.clear();
                    chunkWidth = 0;
                }
                chunk += character;
                chunkWidth += w;
            });
            // The rest of the cell leaves its line open, so what follows can go on beside it.
            if (!chunk.isEmpty())
                place({chunk, chunkWidth, chunkWidth, cell.boxed}, 0, {});
        }
    }

    const FlowStyle& style_;
    double width_;
    const SheetMetrics& metrics_;
    std::vector<FlowLine> lines_;
    FlowLine line_;
    double x_ = 0;
    double hyphen_;
};

class Atomiser {
public:
    Atomiser(const QString& text, const FlowStyle& style, const SheetMetrics& metrics)
        : text_(text)
        , style_(style)
        , metrics_(metrics) {}

    // Calls `deliver` with each atom of the text, first to last.
    template <class Emit> void run(Emit deliver) {
        const qsizetype size = text_.size();
        qsizetype i = 0;
        while (i < size) {
            if (isLineBreak(text_[i])) {
                // CR LF is one break.
                i += text_[i] == QLatin1Char('\r') && i + 1 < size &&
                             text_[i + 1] == QLatin1Char('\n')
                         ? 2
                         : 1;
                Atom atom;
                atom.lineBreak = true;
                deliver(atom);
                // A gap does not carry over a line break, so blanks or separators at the end of a
                // line are not added to the next one.
                pendingGap_ = 0;
                pendingGapText_.clear();
                continue;
            }
            i = style_.breaks == Breaks::AfterSeparators ? nextGroup(i, deliver)
                                                         : nextWord(i, deliver);
        }
    }

private:
    Cell cell(const QString& text, bool boxed) const {
        const double textWidth = metrics_.width(style_.font, text);
        return {text, boxed ? std::max(textWidth, boxSize(style_).width()) : textWidth, textWidth,
                boxed};
    }

    static double separatorGap(qsizetype separators) {
        switch (separators) {
        case 0:
            return 0;
        case 1:
            return kLetterGap;
        case 2:
            return kWordGap;
        default:
            return kSentenceGap;
        }
    }

    // A group and the backslashes after it.
    template <class Emit> qsizetype nextGroup(qsizetype i, Emit& deliver) {
        const qsizetype start = i;
        while (i < text_.size() && text_[i] != kSeparator && !isLineBreak(text_[i]))
            ++i;
        const qsizetype groupEnd = i;
        while (i < text_.size() && text_[i] == kSeparator)
            ++i;
        if (!style_.boxes) {
            // The backslashes stay in the cell of their group, so a line can end after them but
            // not before them, unless the group is wider than a line and is cut by characters.
            deliver(Atom{{cell(text_.mid(start, i - start), false)}, 0, {}, false});
            return i;
        }
        // With boxes the separators show as gaps; leading ones leave no gap at all.
        if (groupEnd > start)
            deliver(Atom{{cell(text_.mid(start, groupEnd - start), true)}, pendingGap_, {}, false});
        // A delivered group has used the old gap, so only the separators just read count: two
        // backslashes give kWordGap, 24 points, which the next group carries as its gapBefore. For
        // separators at the start of a line, LineBuilder drops that gap.
        pendingGap_ = std::max(groupEnd > start ? 0.0 : pendingGap_, separatorGap(i - groupEnd));
        return i;
    }

    // Blanks before a word, then the word.
    template <class Emit> qsizetype nextWord(qsizetype i, Emit& deliver) {
        const qsizetype blanks = i;
        while (i < text_.size() && isBlank(text_[i]))
            ++i;
        if (i > blanks) {
            // Each blank becomes one space, tabs included, so that the gap's text and its measured
            // width agree. With boxes the gap is fixed, however many blanks there are.
            pendingGapText_ += QString(i - blanks, QLatin1Char(' '));
            pendingGap_ = style_.boxes ? kWordGap : metrics_.width(style_.font, pendingGapText_);
        }
        const qsizetype start = i;
        while (i < text_.size() && !isBlank(text_[i]) && !isLineBreak(text_[i]))
            ++i;
        // Blanks before a line break or the end of the text make no atom.
        if (i == start)
            return i;
        Atom atom{{}, pendingGap_, pendingGapText_, false};
        const QString word = text_.mid(start, i - start);
        if (style_.boxes) {
            forEachCodePoint(word, [&](char32_t c, QStringView character) {
                // Only letters and digits get a box; punctuation stands in the word without one,
                // as wide as its text.
                atom.cells.push_back(cell(character.toString(), QChar::isLetterOrNumber(c)));
            });
        } else {
            atom.cells.push_back(cell(word, false));
        }
        deliver(atom);
        pendingGap_ = 0;
        pendingGapText_.clear();
        return i;
    }

    const QString& text_;
    const FlowStyle& style_;
    const SheetMetrics& metrics_;
    double pendingGap_ = 0;
    QString pendingGapText_;
};

} // namespace

std::vector<FlowLine> flowText(const QString& text, const FlowStyle& style, double width,
                               const SheetMetrics& metrics) {
    LineBuilder lines(style, width, metrics);
    // The atoms are placed as they are read, so the text is never held as a list of atoms.
    Atomiser(text, style, metrics).run([&lines](const Atom& atom) { lines.add(atom); });
    return lines.finish();
}

double lineHeight(const FlowStyle& style, const SheetMetrics& metrics) {
    const double text = metrics.lineSpacing(style.font) * kLineSpacingFactor;
    return style.boxes ? text + kBoxGap + boxSize(style).height() + kBoxedLineExtra : text;
}

double hyphenWidth(const FlowStyle& style, const SheetMetrics& metrics) {
    // Codes are cut without a hyphen, which could be read as a sign of the message, so no room is
    // kept for one.
    return style.breaks == Breaks::BetweenWords ? metrics.width(style.font, u"-") : 0;
}

QSizeF boxSize(const FlowStyle& style) {
    return QSizeF(kBoxWidth, kBoxHeight) * style.boxScale;
}

} // namespace talvirance::sheet
