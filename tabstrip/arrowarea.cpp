/*
 * Finds the arrow button under a point and lists the shapes that draw the arrows and the edges of
 * a button. Positions are counted back from the strip's width.
 */
#include "tabstrip/arrowarea.h"

#include "tabstrip/geometry.h"

namespace tabstrip {

// With w = 300 the right button takes 269 < x < 283 and the left 254 < x < 268; 268.5 is on
// neither.
std::optional<ArrowButton> buttonAt(double x, int w) {
    if (onRightButton(x, w))
        return ArrowButton::Right;
    if (onLeftButton(x, w))
        return ArrowButton::Left;
    return std::nullopt;
}

Primitives scrollButtonPrimitives(int w, int h) {
    using P = Primitive;
    return {
        P::box({w - 50.0, 0}, {double(w), h - 3.0}, BackColour),
        P::line({w - 40.0, 10}, {w - 36.0, 6}, DarkGrey),
        P::line({w - 40.0, 10}, {w - 36.0, 14}, DarkGrey),
        P::line({w - 36.0, 6}, {w - 36.0, 15}, DarkGrey),
        P::line({w - 22.0, 10}, {w - 26.0, 6}, DarkGrey),
        P::line({w - 22.0, 10}, {w - 26.0, 14}, DarkGrey),
        P::line({w - 26.0, 6}, {w - 26.0, 15}, DarkGrey),
    };
}

// The pressed look is the raised one with its two colours swapped. Both buttons share the edge at
// w - 31, so the look drawn last colours it.
Primitives buttonLookPrimitives(ArrowButton button, ButtonLook look, int w) {
    const double right = button == ArrowButton::Right ? w - 17.0 : w - 31.0;
    const double left = button == ArrowButton::Right ? w - 31.0 : w - 46.0;
    const QRgb shadow = look == ButtonLook::Raised ? DarkGrey : White;
    const QRgb light = look == ButtonLook::Raised ? White : DarkGrey;
    using P = Primitive;
    return {
        P::line({right, 3}, {right, 17}, shadow),
        P::line({right, 3}, {left, 3}, light),
        P::line({left, 3}, {left, 17}, light),
        P::line({right, 17}, {left, 17}, shadow),
    };
}

} // namespace tabstrip
