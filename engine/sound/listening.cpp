#include "engine/sound/listening.h"

#include "engine/language/french.h"
#include "engine/reading/decoding.h"
#include "engine/sound/durations.h"
#include "engine/sound/envelope.h"
#include "engine/sound/spectrum.h"
#include "engine/sound/wav.h"

#include <algorithm>
#include <limits>

namespace talvirance {

namespace {

// The tone is summed over windows of these lengths in turn, from shorter than the ti of the
// fastest speed to about the ti of the slowest: a window about as long as a ti finds the marks
// best in noise, a shorter one lets noise through, a longer one blurs the signs together.
constexpr double kWindowsSeconds[] = {0.008, 0.012, 0.018, 0.027, 0.040, 0.060, 0.090};
// Then once more with a window of this share of the unit the best reading heard.
constexpr double kWindowOverUnit = 0.8;
constexpr double kShortestWindowSeconds = 0.006;
constexpr double kLongestWindowSeconds = 0.120;
// Runs shorter than this share of the window are noise.
constexpr double kNoiseOverWindow = 0.6;
// How much an unknown group, as a share of all groups, weighs against the French score.
constexpr double kUnknownWeight = 10.0;

struct Reading {
    MorseOfRuns heard;
    DecodeResult decoded;
    double score = std::numeric_limits<double>::lowest();
};

Reading readingOf(const CodeTables& tables, const std::vector<Run>& runs, double window) {
    Reading reading;
    reading.heard = morseOfRuns(runs, kNoiseOverWindow * window);
    reading.decoded = DecodeMorse(tables, reading.heard.morse, MorseOptions{});
    const auto groups = static_cast<double>(
        std::count(reading.heard.morse.begin(), reading.heard.morse.end(), '\\'));
    if (groups == 0)
        return reading;
    // Noise read as the signal that ends a message leaves the rest unread: that part counts
    // as unknown.
    const double unread = reading.decoded.endedEarly
                              ? static_cast<double>(reading.heard.morse.size() -
                                                    reading.decoded.endedEarly->unreadOffset) /
                                    static_cast<double>(reading.heard.morse.size())
                              : 0.0;
    reading.score =
        frenchScore(tables, reading.decoded.text) -
        kUnknownWeight * (static_cast<double>(reading.decoded.unknownCount) / groups + unread);
    return reading;
}

// The best reading of the recording with the windows `windows`, in increasing order. A window
// longer than the signs blurs them into fewer, longer ones that may still read as French. Once
// two windows in a row give the same reading, with no unknown group and to the end, the signs
// are those: longer windows count only while they stay within the unit that reading heard.
// (Noise makes short windows disagree with each other.)
Reading bestReading(const CodeTables& tables, WavReader& reader, double toneHz,
                    std::span<const double> windows) {
    reader.rewind();
    const std::vector<std::vector<Run>> runs = marksAndSpaces(reader, toneHz, windows);
    std::vector<Reading> readings;
    for (std::size_t i = 0; i < windows.size(); ++i)
        readings.push_back(readingOf(tables, runs[i], windows[i]));
    double longest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < readings.size(); ++i) {
        const Reading& r = readings[i];
        if (r.decoded.unknownCount == 0 && !r.decoded.endedEarly && r.heard.fastUnitSeconds > 0 &&
            r.heard.morse == readings[i + 1].heard.morse) {
            longest = kWindowOverUnit * r.heard.fastUnitSeconds;
            break;
        }
    }
    Reading best;
    for (std::size_t i = 0; i < readings.size(); ++i)
        if ((i == 0 || windows[i] <= longest) && readings[i].score > best.score)
            best = std::move(readings[i]);
    return best;
}

} // namespace

EcouteResult Ecouter(const CodeTables& tables, std::istream& in) {
    WavReader reader(in);
    if (!reader.error().empty())
        return {std::nullopt, reader.error()};
    Ecoute ecoute;
    ecoute.toneHz = strongestTone(reader, kLowestToneHz, kHighestToneHz);
    Reading best = bestReading(tables, reader, ecoute.toneHz, kWindowsSeconds);
    if (best.heard.fastUnitSeconds > 0) {
        const double window[] = {std::clamp(kWindowOverUnit * best.heard.fastUnitSeconds,
                                            kShortestWindowSeconds, kLongestWindowSeconds)};
        Reading reading = bestReading(tables, reader, ecoute.toneHz, window);
        if (reading.score >= best.score)
            best = std::move(reading);
    }
    if (!reader.error().empty())
        return {std::nullopt, reader.error()};
    ecoute.morse = std::move(best.heard.morse);
    ecoute.wordsPerMinute = best.heard.unitSeconds > 0 ? 1.2 / best.heard.unitSeconds : 0;
    ecoute.decoded = std::move(best.decoded);
    return {std::move(ecoute), {}};
}

} // namespace talvirance
