// The faces the windows were designed with ("MS Sans Serif", "Tahoma",
// "Verdana") mapped to the closest installed faces.
#pragma once

#include <QFont>

namespace talvirance {

// Registers the font substitutions once; call after QApplication exists.
void installFontSubstitutions();

// A font of a design face at a point size (8.25 points and the like).
QFont designFont(const QString& family, double pointSize, bool bold = false);

} // namespace talvirance
