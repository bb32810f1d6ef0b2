// The faces the windows were designed with ("MS Sans Serif", "Tahoma",
// "Verdana") mapped to the closest installed faces.
#pragma once

#include <QFont>

namespace talvirance {

// Registers the font substitutions once and makes the windows' default font the
// application's: menus, dialogs and message boxes are windows of their own, which
// inherit no font from the window that opens them. Call after QApplication exists.
void installFonts();

// A font of a design face at a point size (8.25 points and the like).
QFont designFont(const QString& family, double pointSize, bool bold = false);

// The windows' default font, MS Sans Serif 8.25 regular.
QFont windowFont();

} // namespace talvirance
