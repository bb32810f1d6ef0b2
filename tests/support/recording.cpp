/*
 * Synthesises Morse audio in memory as WAV bytes and scores a transcription against the expected
 * text. The message is turned into a rhythm, then a keying envelope with one value per sample,
 * which a tone with moving level and pitch multiplies. Weaker copies are appended next, and noise
 * and hum are added last while the samples are written as 16-bit values. The random generator is
 * created from the seed inside the call, so no state passes from one recording to the next. The
 * scoring is independent of the synthesis and works on text alone.
 */
#include "tests/support/recording.h"

#include "engine/coding/pipelines.h"
#include "engine/sound/rhythm.h"
#include "engine/sound/wav.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace talvirance::testing {

namespace {

constexpr double kAmplitude = 0.1 * 32767;
constexpr double kEdgeSeconds = 0.005;
constexpr double kBandHz = 500;

} // namespace

std::string recording(const CodeTables& tables, std::string_view message,
                      const RecordingOptions& options) {
    const std::string code = ValiderMorse(tables, message, {}).text;
    const Rhythm rhythm = rhythmOf(tables, code, {});
    const double rate = options.sampleRate;
    // Seconds per Morse unit: at 20 words per minute 0.06 s, which is 1323 samples at 22050 Hz.
    const double unit = 1.2 / options.wordsPerMinute;
    const double totalUnits = static_cast<double>(rhythm.charUnits + rhythm.gapUnits);

    // The keying: 0 in silences, 1 in marks, with soft edges.
    std::vector<double> keying(static_cast<std::size_t>(options.leadSeconds * rate), 0.0);
    double unitsDone = 0;
    for (std::size_t i = 0; i < rhythm.size(); ++i) {
        const Element element = rhythm.element(i);
        // Taken at the element's start and counted in units, not seconds, so each element keeps
        // one speed and a speed change cannot move the midpoint. An empty rhythm never reaches
        // this division.
        const double progress = unitsDone / totalUnits;
        double speed = 1 + options.drift * std::sin(4 * std::numbers::pi * progress);
        if (progress >= 0.5)
            speed *= options.speedChange;
        const auto length =
            static_cast<std::size_t>(std::lround(unitsOf(element) * unit / speed * rate));
        // Capped at half the element so that the rising and falling edges cannot overlap. At 22050
        // Hz an edge is 110 samples.
        const std::size_t edge =
            std::min<std::size_t>(std::lround(kEdgeSeconds * rate), length / 2);
        for (std::size_t k = 0; k < length; ++k) {
            const std::size_t fromEdge = std::min(k, length - 1 - k);
            keying.push_back(!isMark(element) ? 0.0
                             : fromEdge < edge
                                 ? 0.5 * (1 - std::cos(std::numbers::pi * (fromEdge + 0.5) / edge))
                                 : 1.0);
        }
        unitsDone += unitsOf(element);
    }
    // Half a second of silence after, as a recording has.
    keying.insert(keying.end(), static_cast<std::size_t>(rate / 2), 0.0);

    // The tone, its level and pitch moving along the message.
    const double seconds = static_cast<double>(keying.size()) / rate;
    std::vector<double> samples(keying.size());
    // Phase is accumulated sample by sample because the pitch may move: sin(2π·hz·t) with a
    // changing hz would sweep twice too far, ending at 900 Hz for a glide from 700 to 800.
    double phase = 0;
    for (std::size_t i = 0; i < keying.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Unlike the keying's progress, this one runs over the whole first sound, lead and closing
        // silence included.
        const double progress = t / seconds;
        double db = progress >= 0.5 ? -options.dropDb : 0.0;
        if (const double into = t - options.stretchFrom * seconds;
            into >= 0 && into < options.stretchSeconds)
            db -= options.stretchDb;
        db -= options.fadingDb * 0.5 *
              (1 - std::cos(2 * std::numbers::pi * t / options.fadingSeconds));
        const double fade = 1 + (options.fadeTo - 1) * progress;
        const double hz = options.toneHz +
                          (options.toneEndHz.value_or(options.toneHz) - options.toneHz) * progress;
        phase += 2 * std::numbers::pi * hz / rate;
        samples[i] = kAmplitude * fade * std::pow(10.0, db / 20) * keying[i] * std::sin(phase);
    }
    // Fixed before the vector grows, so every copy is taken from the first sound and all have the
    // same level; 10 dB lower multiplies by about 0.316.
    const std::size_t once = samples.size();
    for (int copy = 0; copy < options.weakerCopies; ++copy)
        for (std::size_t i = 0; i < once; ++i)
            samples.push_back(samples[i] * std::pow(10.0, -options.weakerCopyDb / 20));

    std::mt19937 random(options.seed);
    double sigma = 0;
    if (options.snrDb) {
        // White noise spreads over rate / 2 hertz; the ratio counts what falls in the band.
        const double signalPower = kAmplitude * kAmplitude / 2;
        const double bandNoise = signalPower / std::pow(10.0, *options.snrDb / 10);
        // At 22050 Hz the full band is 11025 Hz, 22.05 times the measured one, so a ratio of 0 dB
        // gives a sigma near 10880. The signal power is that of an unfaded mark.
        sigma = std::sqrt(bandNoise * (rate / 2) / kBandHz);
    }
    // The distribution requires a positive deviation; the 1.0 is never drawn from, since the loop
    // below skips the noise when sigma is 0.
    std::normal_distribution<double> noise(0.0, sigma > 0 ? sigma : 1.0);
    const double hum = options.humHz ? kAmplitude * std::pow(10.0, options.humDb / 20) : 0.0;
    // The header carries the sample count, so it must come after the copies are appended.
    std::string wav = wavHeader(options.sampleRate, samples.size());
    const double risen = std::pow(10.0, options.noiseRiseDb / 20);
    // A band-pass biquad, its gain 1 at the tone.
    const double w0 = 2 * std::numbers::pi * options.toneHz / rate;
    // Without a noise bandwidth the 1 merely keeps the division defined, as the filter then
    // returns its input before using the coefficients.
    const double alpha = std::sin(w0) / (2 * options.toneHz / options.noiseBandHz.value_or(1));
    const double b0 = alpha / (1 + alpha);
    const double a1 = -2 * std::cos(w0) / (1 + alpha);
    const double a2 = (1 - alpha) / (1 + alpha);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Keeps the last two inputs and outputs between calls, so it must run exactly once per sample,
    // in order.
    auto filtered = [&](double x) {
        if (!options.noiseBandHz)
            return x;
        const double y = b0 * (x - x2) - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    };
    // Pink by three poles spread over the octaves (their gains sum to about white's level
    // near 700 Hz at 22 kHz); brown by a leaky integrator.
    double p0 = 0, p1 = 0, p2 = 0, brown = 0;
    auto coloured = [&](double white) {
        switch (options.noiseColour) {
        case RecordingOptions::Colour::White:
            return white;
        case RecordingOptions::Colour::Pink:
            p0 = 0.99765 * p0 + white * 0.0990460;
            p1 = 0.96300 * p1 + white * 0.2965164;
            p2 = 0.57000 * p2 + white * 1.0526913;
            return (p0 + p1 + p2 + white * 0.1848) * 0.25;
        case RecordingOptions::Colour::Brown:
            brown = 0.995 * brown + white * 0.1;
            return brown;
        }
        return white;
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double louder = 2 * i >= samples.size() ? risen : 1.0;
        // The rise is applied after colouring and filtering, so the filters' memory sees no jump
        // in level.
        double value = samples[i] + (sigma > 0 ? louder * filtered(coloured(noise(random))) : 0.0);
        if (options.humHz)
            value += hum * std::sin(2 * std::numbers::pi * *options.humHz * static_cast<double>(i) /
                                    rate);
        // Loud noise clips at the 16-bit limits instead of wrapping round to the opposite sign.
        const auto sample =
            static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
        // WAV stores the low byte first; -2 becomes FE then FF.
        wav += static_cast<char>(static_cast<std::uint16_t>(sample) & 0xFF);
        wav += static_cast<char>(static_cast<std::uint16_t>(sample) >> 8);
    }
    return wav;
}

double lettersRight(std::string_view expected, std::string_view heard) {
    auto letters = [](std::string_view text) {
        std::string kept;
        // Spaces and punctuation are dropped and case is ignored. The casts matter because a
        // negative char is undefined behaviour for these functions.
        for (const char c : text)
            if (std::isalnum(static_cast<unsigned char>(c)))
                kept += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return kept;
    };
    const std::string a = letters(expected);
    const std::string b = letters(heard);
    if (a.empty())
        return b.empty() ? 1.0 : 0.0;
    // Edit distance; the letters right are those of the alignment's matches.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // One row serves the whole table: this holds the previous row's value at j - 1, which the
        // update of row[j - 1] has already overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = up;
        }
    }
    // Capped so that many extra letters give 0, not a negative share. "PARS" heard for "PARIS" is
    // one error in five, 0.8.
    const double errors = static_cast<double>(std::min(row[b.size()], a.size()));
    return 1.0 - errors / static_cast<double>(a.size());
}

} // namespace talvirance::testing
