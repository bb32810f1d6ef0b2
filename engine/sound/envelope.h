#pragma once

#include "engine/sound/samples.h"
#include "engine/sound/spectrum.h"

#include <span>
#include <utility>
#include <vector>

namespace talvirance {

// A stretch of tone or of silence; a mark with how far its peak stood above the noise around
// it, in decibels.
struct Run {
    bool mark;
    double seconds;
    double aboveNoiseDb = 0;
};

// How far a tone stood above the noise beside it (the same width of band, a little above and
// below its pitch), block by block: a tone too weak for its marks to be told still raises its
// own band, while noise, however it grows, raises the bands beside it as much.
class Presence {
public:
    Presence(double blockSeconds, std::vector<float> tone, std::vector<float> beside);

    // Whether the tone's band stood above the bands beside it, over the blocks that lie whole
    // within `spans` (pairs of seconds from the start), by more than noise alone makes it: more
    // than over `noiseSpans`, where only noise was heard.
    bool toneStoodOut(std::span<const std::pair<double, double>> spans,
                      std::span<const std::pair<double, double>> noiseSpans) const;

private:
    struct Sums {
        double tone = 0;
        double beside = 0;
        std::size_t blocks = 0;
    };
    Sums sumsOver(std::span<const std::pair<double, double>> spans) const;

    double blockSeconds_;
    std::vector<float> tone_;   // the power of each block
    std::vector<float> beside_; // and the mean of the two bands beside it
};

struct TrackRuns {
    std::vector<std::vector<Run>> byWindow; // the runs for each window
    Presence presence;
};

// The marks and silences of each tone of `tracks`, from the recording's start to its end,
// once for each window of `windowsSeconds` (byWindow[window]), in one reading: the tone,
// followed along its track, brought down to zero hertz and summed over the window (the filter
// that best finds a mark of that length in noise), its level taken every millisecond, and
// each level told mark or silence against the marks' level in the two seconds around it (the
// nearest peaks, less what a fade takes in the time between), so that it follows a fading,
// dropping or rising signal both ways, and always well above the noise's (a low percentile of
// the first seconds), so that noise alone stays silence. Consecutive runs alternate. And the
// presence of each tone.
std::vector<TrackRuns> marksAndSpaces(SampleSource& source, const std::vector<ToneTrack>& tracks,
                                      std::span<const double> windowsSeconds);

} // namespace talvirance
