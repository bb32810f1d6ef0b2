// Replays primitives onto the strip's retained image in logical pixels, whatever the image's
// device pixel ratio. Coordinates are rounded to whole logical pixels so that edges stay
// crisp at any scale; a line leaves out its end point and a box covers both corners.
#pragma once

#include "tabstrip/primitives.h"

#include <QFont>
#include <QImage>

namespace tabstrip {

void replay(QImage& image, const Primitives& primitives, const QFont& regular, const QFont& bold);

} // namespace tabstrip
