// The places of the main window's controls, in twips, as its Resize handler
// computes them: the message strip at the top, the message box a quarter of
// the inner height, the advice row, the code strip, and the code panels down
// to the bottom edge, each with its "Valider >>" button in its lower right
// corner. Kept apart from the widgets so that the figures can be checked alone.
#pragma once

#include "codecount.h"

#include <array>

namespace talvirance {

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    bool operator==(const TwipsRect&) const = default;
};

struct MainWindowLayout {
    // Heights the layout reads but never sets: the strips' own, the advice box's
    // 735 and the advice picture's; and the picture's width.
    TwipsRect TabMess;
    TwipsRect TxtCode;
    TwipsRect PctConseils;
    TwipsRect TxtConseils;
    TwipsRect TabCode;
    std::array<TwipsRect, codeCount> PctCode;
    // Placed by each panel from its own size, hidden panels included.
    std::array<TwipsRect, codeCount> CmdValid;
};

// One run of the Resize handler for an inner size of W by H twips. Each
// assignment is a step of its own: one that would make a width or a height
// negative is skipped, that value stays as it was, and the next step still runs.
void layOutMainWindow(MainWindowLayout& layout, double W, double H);

// The Resize handler of a code panel: its button 60 twips from the panel's right
// and bottom edges, partly outside the panel when the panel is smaller.
void placeValidButton(TwipsRect& button, const TwipsRect& panel);

} // namespace talvirance
