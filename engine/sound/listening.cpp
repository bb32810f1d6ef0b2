#include "engine/sound/listening.h"

#include "engine/language/french.h"
#include "engine/reading/decoding.h"
#include "engine/sound/durations.h"
#include "engine/sound/envelope.h"
#include "engine/sound/samples.h"
#include "engine/sound/spectrum.h"
#include "engine/sound/wavsource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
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
// The tones followed at once: the Morse and, say, a whistle or a hum beside it.
constexpr std::size_t kMostTones = 2;
// Tones are looked for up to this share of the sample rate, below the half where they fold.
constexpr double kHighestOverRate = 0.45;
constexpr std::size_t kLeastSureMarks = 2;
// How much the logarithm of the letters read weighs against the French score.
constexpr double kLengthWorth = 0.25;

struct Reading {
    MorseOfRuns heard;
    DecodeResult decoded;
    double score = std::numeric_limits<double>::lowest();
};

Reading readingOf(const CodeTables& tables, const std::vector<Run>& runs, double window,
                  const Presence& presence) {
    Reading reading;
    reading.heard = morseOfRuns(runs, kNoiseOverWindow * window, presence);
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
    // The groups of a stretch too weak to read say so honestly: only groups read wrong count.
    const auto unknown =
        static_cast<double>(reading.decoded.unknownCount - reading.heard.unheardGroups);
    reading.score =
        frenchScore(tables, reading.decoded.text) - kUnknownWeight * (unknown / groups + unread);
    return reading;
}

// The best reading of the runs heard with the windows `windows`, in increasing order. A
// window longer than the signs blurs them into fewer, longer ones that may still read as
// French. Once two windows in a row give the same reading, with no unknown group and to the
// end, the signs are those: longer windows count only while they stay within the unit that
// reading heard. (Noise makes short windows disagree with each other.)
Reading bestReading(const CodeTables& tables, const TrackRuns& runs,
                    std::span<const double> windows) {
    std::vector<Reading> readings;
    for (std::size_t i = 0; i < windows.size(); ++i)
        readings.push_back(readingOf(tables, runs.byWindow[i], windows[i], runs.presence));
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

// Morse is heard when a reading has sure marks enough to make more than one sign: a whistle
// held or a hum makes one long mark.
bool heardMorse(const Reading& reading) {
    return reading.heard.sureMarks >= kLeastSureMarks &&
           std::any_of(reading.decoded.text.begin(), reading.decoded.text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// How much Morse a reading carries, to choose between tones: how well it reads, and a little
// how much of it there is (noise read as a few letters can read as well as a message).
double worth(const Reading& reading) {
    const auto letters =
        std::count_if(reading.decoded.text.begin(), reading.decoded.text.end(),
                      [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    return reading.score + kLengthWorth * std::log(static_cast<double>(letters));
}

} // namespace

EcouteResult Ecouter(const CodeTables& tables, SampleSource& source) {
    if (std::string error = source.error(); !error.empty())
        return {std::nullopt, std::move(error)};
    const double highest = std::min(kHighestToneHz, kHighestOverRate * source.sampleRate());
    std::vector<ToneTrack> tracks = toneTracks(source, kLowestToneHz, highest, kMostTones);
    Ecoute ecoute;
    if (!tracks.empty()) {
        const auto runs = marksAndSpaces(source, tracks, kWindowsSeconds);
        std::optional<std::size_t> chosen;
        Reading best;
        for (std::size_t k = 0; k < tracks.size(); ++k) {
            Reading reading = bestReading(tables, runs[k], kWindowsSeconds);
            if (heardMorse(reading) && (!chosen || worth(reading) > worth(best))) {
                chosen = k;
                best = std::move(reading);
            }
        }
        if (chosen && best.heard.fastUnitSeconds > 0) {
            const double window[] = {std::clamp(kWindowOverUnit * best.heard.fastUnitSeconds,
                                                kShortestWindowSeconds, kLongestWindowSeconds)};
            const std::vector<ToneTrack> one = {tracks[*chosen]};
            Reading reading = bestReading(tables, marksAndSpaces(source, one, window)[0], window);
            if (heardMorse(reading) && reading.score >= best.score)
                best = std::move(reading);
        }
        if (chosen) {
            const ToneTrack& track = tracks[*chosen];
            ecoute.heard = true;
            ecoute.toneHz = track.medianHz();
            ecoute.lowestToneHz = track.lowestHz();
            ecoute.highestToneHz = track.highestHz();
            if (tracks.size() > 1)
                ecoute.otherToneHz = tracks[1 - *chosen].medianHz();
            ecoute.morse = std::move(best.heard.morse);
            ecoute.wordsPerMinute = best.heard.unitSeconds > 0 ? 1.2 / best.heard.unitSeconds : 0;
            ecoute.decoded = std::move(best.decoded);
        }
    }
    if (std::string error = source.error(); !error.empty())
        return {std::nullopt, std::move(error)};
    return {std::move(ecoute), {}};
}

EcouteResult Ecouter(const CodeTables& tables, std::istream& in) {
    WavSource source(in);
    return Ecouter(tables, source);
}

} // namespace talvirance
