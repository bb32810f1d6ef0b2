#pragma once

// The sound of a Morse rhythm: a sine tone for each mark, its edges shaped by a raised cosine
// so that it does not click, as 16-bit samples written block by block.

#include "engine/sound/rhythm.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace talvirance {

inline constexpr int kMinToneHz = 300;
inline constexpr int kMaxToneHz = 1200;
inline constexpr int kDefaultToneHz = 700;
inline constexpr int kMinSampleRate = 8000;
inline constexpr int kMaxSampleRate = 48000;
inline constexpr int kDefaultSampleRate = 22050;
// Rise and fall of each mark; even the ti of the fastest speed is six times longer.
inline constexpr double kEdgeSeconds = 0.005;
// Silence before the first mark, in units at the character speed: a sound that starts with
// a mark at its first sample has its first element misread by other decoders, and one that
// starts with a whole unit or more of silence has them mistake the unit.
inline constexpr double kLeadUnits = 0.75;
// Silence after the last step: decoders wait for a gap longer than a letter's before they
// write the last letter, and players cut the end of a sound.
inline constexpr double kTailSeconds = 0.5;

struct ToneSettings {
    int sampleRate = kDefaultSampleRate; // clamped to kMinSampleRate..kMaxSampleRate
    int toneHz = kDefaultToneHz;         // clamped to kMinToneHz..kMaxToneHz
    double volume = 0.8;                 // of full scale, clamped to 0..1
};

// The sound starts with kLeadUnits of silence and ends with kTailSeconds of it, both counted
// in totalSamples(); the steps sound between them. A rhythm of no unit has no sound at all.
class ToneGenerator {
public:
    // `rhythm` must outlive the generator.
    ToneGenerator(const Rhythm& rhythm, const Cadence& cadence, const ToneSettings& settings);

    int sampleRate() const { return sampleRate_; }
    std::uint64_t totalSamples() const { return total_; }
    std::uint64_t position() const { return position_; }
    void seek(std::uint64_t sample);
    void setVolume(double volume);

    // The next samples from the position, as many as fit in `out` or remain; 0 at the end.
    std::size_t generate(std::span<std::int16_t> out);

    // The first sample of step `step`; for the step after the last, the first of the silence
    // that ends the sound.
    std::uint64_t startOf(std::size_t step) const;
    // The step that sounds at `sample`: the first one in the silence before it, the number of
    // steps in the silence after the last.
    std::size_t stepAt(std::uint64_t sample) const;
    // Whether `sample` is in a mark.
    bool isMarkAt(std::uint64_t sample) const;
    // Where the steps start and end: the silences are before and after.
    std::uint64_t stepsStart() const { return lead_; }
    std::uint64_t stepsEnd() const { return end_; }

private:
    void writeMark(std::uint64_t start, std::uint64_t end, std::span<std::int16_t> out);
    double edgeGain(std::uint64_t fromEdge, std::uint64_t markLength) const;

    const Rhythm& rhythm_;
    Cadence cadence_;
    int sampleRate_;
    double omega_; // radians per sample
    double amplitude_;
    std::uint64_t lead_;
    std::uint64_t end_; // the first sample of the silence after the steps
    std::uint64_t total_;
    std::uint64_t position_ = 0;
    std::size_t step_ = 0; // the step holding position_
    std::vector<double> edge_;
};

} // namespace talvirance
