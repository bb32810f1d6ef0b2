/*
 * Draws a Braille cell from its dot bits, with raised dots large in the black path and the other
 * places small in the grey one.
 */
#include "sheet/brailledots.h"

namespace talvirance::sheet {
namespace {

constexpr double kColumns[] = {0.18, 0.44};
constexpr double kRows[] = {0.2, 0.5, 0.8};
constexpr double kDotRadius = 0.095, kPlaceRadius = 0.035;

} // namespace

QPointF brailleDotCentre(int dot) {
    // Dots run down the left column, then the right: dot 5 has index 4, so column 1, row 1.
    const int index = dot - 1;
    return {kColumns[index / 3], kRows[index % 3]};
}

Drawing brailleCellDrawing(BrailleDots dots) {
    Drawing drawing;
    for (int dot = 1; dot <= 6; ++dot) {
        const bool raised = (dots >> (dot - 1)) & 1;
        const double radius = raised ? kDotRadius : kPlaceRadius;
        (raised ? drawing.filled : drawing.faint).addEllipse(brailleDotCentre(dot), radius, radius);
    }
    return drawing;
}

} // namespace talvirance::sheet
