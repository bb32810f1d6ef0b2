#pragma once

#include "engine/sound/wav.h"

namespace talvirance {

// The strongest frequency between `lowHz` and `highHz` in the recording: the power spectra
// of frames spread over it, averaged, with the peak placed between bins. Reads the recording
// from its current position to its end.
double strongestTone(WavReader& reader, double lowHz, double highHz);

} // namespace talvirance
