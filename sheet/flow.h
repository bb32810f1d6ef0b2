// Breaking a text into lines of a given width: the coded message, the title, the solution
// and the notes of a sheet.
#pragma once

#include "sheet/metrics.h"

#include <QSizeF>
#include <QString>
#include <vector>

namespace talvirance::sheet {

enum class Breaks {
    // Morse, binary and numbers: a line ends only after a backslash, so a letter group and
    // its separator stay together.
    AfterSeparators,
    // The other codes and plain text: a line ends between words.
    BetweenWords,
};

struct FlowStyle {
    SheetFont font;
    Breaks breaks;
    // Each group (or, between words, each character) over an empty box for the players'
    // letter; separators become gaps.
    bool boxes = false;
    // The boxes' size against kBoxWidth and kBoxHeight: a copy written smaller keeps boxes
    // large enough to write a letter in.
    double boxScale = 1;
};

// A run of text `x` from the line's start. A boxed piece is `width` wide, its box too, and its
// text of `textWidth` stands centred over the box.
struct FlowPiece {
    QString text;
    double x;
    double width;
    double textWidth;
    bool boxed;
};

// Without boxes a line is one piece, so that a reader finds its text as written.
struct FlowLine {
    std::vector<FlowPiece> pieces;
    // The line ends inside a word too wide for a whole line, which goes on on the next.
    bool cutInWord = false;
};

// Sizes of the boxes, in points.
inline constexpr double kBoxWidth = 22;
inline constexpr double kBoxHeight = 26;
inline constexpr double kBoxGap = 3;        // between a group and its box
inline constexpr double kLetterCellGap = 4; // between the boxed letters of a word

// The lines of `text`, each at most `width` wide. Line breaks (CR LF, LF or CR) always end a
// line. A group or word wider than a line breaks between characters, the only place left.
std::vector<FlowLine> flowText(const QString& text, const FlowStyle& style, double width,
                               const SheetMetrics& metrics);

// Height of one line of `style`, box included.
double lineHeight(const FlowStyle& style, const SheetMetrics& metrics);

// The room left at the end of a line for the hyphen of a word cut there: none where a line
// ends only after a separator.
double hyphenWidth(const FlowStyle& style, const SheetMetrics& metrics);

// The size of the boxes of `style`.
QSizeF boxSize(const FlowStyle& style);

} // namespace talvirance::sheet
