// The drawing of any sign of a picture code, and the box it takes.
#pragma once

#include "engine/coding/pictures.h"
#include "sheet/drawing.h"

#include <QSizeF>

namespace talvirance::sheet {

// The units of a symbol of `code`: its drawing fills a box of this size.
QSizeF pictureUnits(PictureCode code);

// The drawing of a Symbol sign of `code`.
Drawing pictureDrawing(PictureCode code, const PictureSign& sign);

} // namespace talvirance::sheet
