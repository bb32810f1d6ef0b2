// Braille as printed for sighted players: six places to a cell, the raised dots black, the
// others light grey, so that a lone dot still shows where it stands.
#pragma once

#include "engine/coding/braille.h"
#include "sheet/drawing.h"

#include <QSizeF>

namespace talvirance::sheet {

// A cell is narrower than it is high: two columns of three dots.
inline constexpr QSizeF kBrailleUnits{0.62, 1};

// The centre of dot `dot` (1 to 6) in the cell's units.
QPointF brailleDotCentre(int dot);

Drawing brailleCellDrawing(BrailleDots dots);

} // namespace talvirance::sheet
