#pragma once

// Recordings of Morse as a person's hand and a radio give them, for the tests and measures of
// the recogniser: the rhythm of a code with its speed drifting or changing, its level fading,
// dropping or swinging, its pitch drifting, a steady hum beside it, and white noise from a
// seeded generator at a signal-to-noise ratio measured in a 500 Hz band.

#include "engine/coding/codetables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvirance::testing {

struct RecordingOptions {
    int wordsPerMinute = 20;
    int toneHz = 700;
    int sampleRate = 22050;
    // Signal power over the noise power in a 500 Hz band, in decibels; none for no noise.
    std::optional<double> snrDb{};
    // From the middle of the recording on, the noise is this many decibels louder.
    double noiseRiseDb = 0;
    // Room noise, wind and fans are louder low down: pink noise falls by 3 dB an octave,
    // brown noise by 6 (their level at the tone kept near white noise's).
    enum class Colour { White, Pink, Brown } noiseColour = Colour::White;
    // The noise through a receiver's filter this wide around the tone (its level at the tone
    // kept); none for white noise.
    std::optional<double> noiseBandHz{};
    // The speed swings by this share either way, twice over the message.
    double drift = 0;
    // From the middle on, the speed is multiplied by this.
    double speedChange = 1;
    // The level falls linearly to this share of its start by the end.
    double fadeTo = 1;
    // From the middle of the message on, the level is this many decibels lower.
    double dropDb = 0;
    // A stretch of this many seconds, from this share of the message on, this many decibels
    // lower (a sender who turns away, a car passing).
    double stretchDb = 0;
    double stretchFrom = 0.4;
    double stretchSeconds = 6;
    // Fading (QSB): the level swings down by this many decibels and back, over this period.
    double fadingDb = 0;
    double fadingSeconds = 3;
    // The pitch moves linearly from toneHz to this by the end; none for a steady pitch.
    std::optional<double> toneEndHz{};
    // Seconds of silence (of noise only, when there is noise) before the first mark.
    double leadSeconds = 0.5;
    // The whole sound again after the first, this many decibels lower, this many times.
    int weakerCopies = 0;
    double weakerCopyDb = 10;
    // A steady tone at this pitch all along, this many decibels above the Morse.
    std::optional<double> humHz{};
    double humDb = 0;
    std::uint32_t seed = 1;
};

// The WAV file of `message` coded in Morse by ValiderMorse and sent as `options` say: 16-bit
// mono, the tone at a tenth of full scale so that the noise has room.
std::string recording(const CodeTables& tables, std::string_view message,
                      const RecordingOptions& options);

// The share of the letters and digits of `expected` that `heard` gives back in place, both
// compared after their alignment by edit distance (a letter lost or added counts as wrong).
double lettersRight(std::string_view expected, std::string_view heard);

} // namespace talvirance::testing
