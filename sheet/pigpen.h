// Pigpen ("parc à cochons"), in its common layout: A to I in a grid of nine (#), J to R in a
// second grid with a dot in each place, S to V in a cross (X) read top, left, right, bottom,
// W to Z in a second cross with dots. A letter is drawn as the lines around its place.
#pragma once

#include "sheet/drawing.h"

#include <QSizeF>

namespace talvirance::sheet {

// Where a letter stands.
struct PigpenPlace {
    enum class Figure { Grid, Cross } figure;
    // In a grid, row * 3 + column (0 to 8); in a cross, 0 top, 1 left, 2 right, 3 bottom.
    int place;
    bool dotted;
};

// The place of 'A' to 'Z'.
PigpenPlace pigpenPlace(char letter);

// The letter in a unit square.
inline constexpr QSizeF kPigpenUnits{1, 1};
Drawing pigpenLetter(char letter);

} // namespace talvirance::sheet
