// The strip's fixed measures, colours and rounding, shared by layout, painting and the mouse.
#pragma once

#include <QRgb>
#include <QtGlobal>
#include <cmath>

namespace tabstrip {

// The strip's own height while shown, in pixels.
inline constexpr int StripHeight = 22;
// Point size of every font the strip draws or measures with, whatever its Font says.
inline constexpr double TextPointSize = 8.25;
// The arrow area at the right end: the last 50 pixels.
inline constexpr int ArrowAreaWidth = 50;
// A tab is drawn only when it ends at most this far from the right edge.
inline constexpr int FitMargin = 55;
// Layout and hit test start this far from the left edge.
inline constexpr int FirstTabX = 7;

inline constexpr QRgb BackColour = 0xFFF7F3E9; // &H00E9F3F7
inline constexpr QRgb LightGrey = 0xFFC0C0C0;
inline constexpr QRgb DarkGrey = 0xFF808080;
inline constexpr QRgb White = 0xFFFFFFFF;
inline constexpr QRgb Black = 0xFF000000;

// Rounds to the nearest integer, a half to the even neighbour (the default rounding mode).
inline qint64 clng(double v) {
    return std::llrint(v);
}

} // namespace tabstrip
