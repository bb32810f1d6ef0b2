#pragma once

#include "engine/sound/samples.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace talvirance {

// The pitch of one tone over a recording, followed as it drifts.
class ToneTrack {
public:
    ToneTrack(double frameSeconds, std::vector<double> hz, double heardShare);

    // The pitch at `seconds` from the start.
    double hzAt(double seconds) const;
    // The middle pitch and the range (a twentieth left out on each side).
    double medianHz() const { return median_; }
    double lowestHz() const { return lowest_; }
    double highestHz() const { return highest_; }
    // The share of the recording in which the tone stood clearly out of the noise.
    double heardShare() const { return heardShare_; }

private:
    double frameSeconds_;
    std::vector<double> hz_;
    double heardShare_;
    double median_ = 0;
    double lowest_ = 0;
    double highest_ = 0;
};

// The tones between `lowHz` and `highHz` in the recording, the strongest first, at most
// `most`: power spectra of frames spread over the recording, each against its own median
// (so that a fading level does not matter), and the path through them that keeps the most
// power while moving by little from frame to frame; then the next path away from it. A path
// that stands clearly out of the noise in too few frames is no tone, nor the keying clicks
// beside a tone found before. Reads the recording
// from its start to its end.
std::vector<ToneTrack> toneTracks(SampleSource& source, double lowHz, double highHz,
                                  std::size_t most);

} // namespace talvirance
