// Twips (1/1440 inch) to pixels, from the screen's logical dots per inch.
// Positions stay real numbers while the layout computes them; only the final
// placement rounds to whole pixels.
#pragma once

#include <cmath>

namespace talvirance {

class Twips {
public:
    explicit Twips(double logicalDpi = 96.0)
        : twipsPerPixel_(1440.0 / logicalDpi) {}

    double twipsPerPixel() const { return twipsPerPixel_; }
    double toPixelsF(double twips) const { return twips / twipsPerPixel_; }
    int toPixels(double twips) const {
        return static_cast<int>(std::lround(twips / twipsPerPixel_));
    }
    double fromPixels(double pixels) const { return pixels * twipsPerPixel_; }

private:
    double twipsPerPixel_;
};

} // namespace talvirance
