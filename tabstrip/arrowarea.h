// The arrow area at the strip's right end: its zones along x (all bounds strict) and the
// primitives of its flat, raised and pressed looks. W is the strip's width in pixels.
#pragma once

#include "tabstrip/primitives.h"

#include <optional>

namespace tabstrip {

enum class ArrowButton { Left, Right };
enum class ButtonLook { Raised, Pressed };

inline bool inTabArea(double x, int w) {
    return x < w - 50;
}
inline bool inArrowArea(double x, int w) {
    return x > w - 50;
}
inline bool onLeftButton(double x, int w) {
    return w - 46 < x && x < w - 32;
}
inline bool onRightButton(double x, int w) {
    return w - 31 < x && x < w - 17;
}
inline bool inCloseZone(double x, int w) {
    return w - 17 < x && x < w - 3;
}

// The button under x, the right one tested first; nothing between or beside them.
std::optional<ArrowButton> buttonAt(double x, int w);

// DrawScrollButtons: blanks the area (keeping the bottom band) and draws both arrows.
Primitives scrollButtonPrimitives(int w, int h);

// The four edges of a button's look, in drawing order: right, top, left, bottom.
Primitives buttonLookPrimitives(ArrowButton button, ButtonLook look, int w);

} // namespace tabstrip
