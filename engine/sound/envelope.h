#pragma once

#include "engine/sound/wav.h"

#include <span>
#include <vector>

namespace talvirance {

// A stretch of tone or of silence.
struct Run {
    bool mark;
    double seconds;
};

// The marks and silences of the tone at `toneHz`, from the recording's current position to its
// end, once for each window of `windowsSeconds`, in one reading: the tone brought down to zero
// hertz and summed over the window (the filter that best finds a mark of that length in
// noise), its level taken every millisecond, and each level told mark or silence by a
// threshold halfway between the level of the marks and that of the silences, both learned
// from the recording and followed as they fade. Consecutive runs alternate.
std::vector<std::vector<Run>> marksAndSpaces(WavReader& reader, double toneHz,
                                             std::span<const double> windowsSeconds);

} // namespace talvirance
