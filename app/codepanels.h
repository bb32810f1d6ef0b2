// The option panels of codes 0, 2, 3 and 4 (the shift panel of code 1 is ShiftPanel).
#pragma once

namespace talvirance {} // namespace talvirance
