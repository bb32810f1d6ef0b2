#pragma once

#include "engine/sound/samples.h"
#include "engine/sound/spectrum.h"

#include <span>
#include <vector>

namespace talvirance {

// A stretch of tone or of silence; a mark with how far its peak stood above the noise around
// it, in decibels.
struct Run {
    bool mark;
    double seconds;
    double aboveNoiseDb = 0;
};

// The marks and silences of each tone of `tracks`, from the recording's start to its end,
// once for each window of `windowsSeconds` (runs[track][window]), in one reading: the tone,
// followed along its track, brought down to zero hertz and summed over the window (the filter
// that best finds a mark of that length in noise), its level taken every millisecond, and
// each level told mark or silence against the marks' level in the two seconds around it (the
// nearest peaks, less what a fade takes in the time between), so that it follows a fading,
// dropping or rising signal both ways, and always well above the noise's (a low percentile of
// the first seconds), so that noise alone stays silence. Consecutive runs alternate.
std::vector<std::vector<std::vector<Run>>> marksAndSpaces(SampleSource& source,
                                                          const std::vector<ToneTrack>& tracks,
                                                          std::span<const double> windowsSeconds);

} // namespace talvirance
