// A drawn message in lines: the signs of a picture code side by side, a wider blank between
// words and a wider one still between sentences, each line at most a given width. A line
// ends at a blank; a word longer than a line breaks between two signs, never inside one, and
// a sign that changes how the next reads (capital, number, numeral sign) stays with it.
#pragma once

#include "engine/coding/pictures.h"
#include "sheet/drawing.h"

#include <vector>

namespace talvirance::sheet {

struct PictureFlowStyle {
    PictureCode code;
    // The height of a sign, in points; its width follows from its units.
    double signHeight;
    // A box under each sign of a letter or digit, this wide and high, or none when 0.
    double boxWidth = 0;
    double boxHeight = 0;
};

// A sign `x` points from the start of its line, in a cell `width` wide: the sign and its box
// stand centred in it.
struct PlacedSign {
    PictureSign sign;
    double x;
    double width;
};

struct PictureLine {
    std::vector<PlacedSign> signs;
};

// Blanks, as parts of the sign's height: between the signs of a word, between two words,
// between two sentences.
inline constexpr double kSignSpacing = 0.18;
inline constexpr double kWordGap = 0.8;
inline constexpr double kSentenceGap = 1.6;
// Between a sign and its box, and between two lines.
inline constexpr double kSignBoxGap = 0.12;
inline constexpr double kPictureLineGap = 0.35;

std::vector<PictureLine> flowPictures(const std::vector<PictureSign>& signs,
                                      const PictureFlowStyle& style, double width);

// A line of signs drawn: each sign over its box, from the line's top left corner, and the
// height the line takes with the gap to the next.
struct PictureRow {
    double height;
    std::vector<SheetDrawing> drawings;
    std::vector<QRectF> boxes;
};
std::vector<PictureRow> pictureRows(const std::vector<PictureSign>& signs,
                                    const PictureFlowStyle& style, double width);

// The width of a sign's drawing, and the height a line of signs takes, box and the gap to the
// next line included.
double pictureSignWidth(const PictureFlowStyle& style);
double pictureLineHeight(const PictureFlowStyle& style);

} // namespace talvirance::sheet
