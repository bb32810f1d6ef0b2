// Flag semaphore: a figure holding two flags, its body still, its arms in two of eight
// directions. Drawn as seen facing the signaller, every letter at the same scale.
#pragma once

#include "sheet/drawing.h"

#include <QSizeF>
#include <cstdint>

namespace talvirance::sheet {

// An arm's direction, in eighths of a turn clockwise from straight down as the reader sees
// it: 0 down, 1 low on the reader's left, 2 left, 3 high left, 4 up, 5 high right, 6 right,
// 7 low right.
using ArmDirection = int;

struct SemaphoreArms {
    ArmDirection first;
    ArmDirection second;
};

// The arms of a sign of pictureSigns(): 'A' to 'Z', '0' to '9' (1 to 9 as A to I, 0 as K,
// after the numeral sign), kSemaphoreNumeralSign, kSemaphoreLettersSign (the J). Anything
// else is the rest position, both arms down.
SemaphoreArms semaphoreArms(std::uint8_t sign);

// The figure in a unit square.
inline constexpr QSizeF kSemaphoreUnits{1, 1};
Drawing semaphoreSign(std::uint8_t sign);

} // namespace talvirance::sheet
