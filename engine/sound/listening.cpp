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
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
// How a reading decides its elements: runs shorter than a share of the window are noise, and
// a gap is a letter gap from so many units on.
struct Decisions {
    double noiseOverWindow = 0.6;
    double letterGapOverUnit = kLetterGapOverUnit;
};
// Besides each window's own reading, readings of the same runs with the decisions moved each
// way, for the words to choose from: in heavy noise a gap inside a letter is stretched and one
// between letters shortened (Z heard as M E), a dip of noise splits a mark, and a short gap is
// filled (M heard as T). Only the words use them: the message as a whole is still one window's
// own reading.
constexpr Decisions kVariants[] = {{0.6, 1.7}, {0.6, 2.4}, {0.3, 2.0}, {1.0, 2.0}};
// How much an unknown group, as a share of all groups, weighs against the French score.
constexpr double kUnknownWeight = 10.0;
// The tones followed at once: the Morse and, say, a whistle or a hum beside it.
constexpr std::size_t kMostTones = 2;
// Tones are looked for up to this share of the sample rate, below the half where they fold.
constexpr double kHighestOverRate = 0.45;
constexpr std::size_t kLeastSureMarks = 2;
// How much the logarithm of the letters read weighs against the French score.
constexpr double kLengthWorth = 0.25;
// Word gaps of two readings this many units apart are the same gap.
constexpr double kSameGapUnits = 1.5;
// What a digit or a sign costs a stretch, against the log-probability of a French letter.
constexpr double kSignCost = 8.0;
// What a stretch of the best reading of the whole message is worth more than the others':
// the reading that holds together over the message is likelier right in each word.
constexpr double kBestsWorth = 4.0;
// What each window that read a stretch alike adds to that stretch's worth: noise breaks the
// windows' readings each its own way, while the signs read alike.
constexpr double kVoteWorth = 5.0;
// Each letter of a stretch is worth this share of the best reading's mean score less: at the
// whole mean, a stretch that breaks a word into common letters would win.
constexpr double kPerLetterShare = 0.5;

struct Reading {
    MorseOfRuns heard;
    DecodeResult decoded;
    double score = std::numeric_limits<double>::lowest();
    std::size_t window = 0; // which window's runs it read
    bool variant = false;   // read with the decisions moved: for the words only
};

Reading scored(const CodeTables& tables, MorseOfRuns heard) {
    Reading reading;
    reading.heard = std::move(heard);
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

Reading readingOf(const CodeTables& tables, const std::vector<Run>& runs, double window,
                  const Presence& presence) {
    const Decisions usual;
    return scored(tables, morseOfRuns(runs, usual.noiseOverWindow * window, presence,
                                      usual.letterGapOverUnit));
}

// The readings of `runs` (those of window `index`) with the decisions moved, for the words to
// choose from: only their code counts, so they are not scored.
void addVariants(std::vector<Reading>& readings, const std::vector<Run>& runs, double window,
                 const Presence& presence, std::size_t index) {
    for (const Decisions& decisions : kVariants) {
        Reading reading;
        reading.heard = morseOfRuns(runs, decisions.noiseOverWindow * window, presence,
                                    decisions.letterGapOverUnit);
        reading.window = index;
        reading.variant = true;
        readings.push_back(std::move(reading));
    }
}

std::size_t lettersOf(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0;
    }));
}

// The offset just after the backslashes of the word gap at `offset`.
std::size_t afterGap(const std::string& morse, std::size_t offset) {
    while (offset < morse.size() && morse[offset] == '\\')
        ++offset;
    return offset;
}

// How much one stretch adds to a reading's French score times its letters, less `perLetter`
// for each letter: the French score is a mean, and stretches are chosen to raise that mean.
double stretchWorth(const CodeTables& tables, std::string_view morse, double perLetter) {
    const DecodeResult decoded = DecodeMorse(tables, morse, MorseOptions{});
    if (decoded.endedEarly)
        return std::numeric_limits<double>::lowest();
    const auto unheard = static_cast<std::size_t>(std::count(morse.begin(), morse.end(), '?'));
    const std::size_t letters = lettersOf(decoded.text);
    const double french =
        letters > 0 ? frenchScore(tables, decoded.text) * static_cast<double>(letters) : 0;
    // Digits and signs: what noise makes of a word more often than a message holds them.
    const auto signs =
        static_cast<double>(std::count_if(decoded.text.begin(), decoded.text.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) == 0 && c != ' ' && c != '.' &&
                   c != '\n';
        }));
    return french - kSignCost * signs -
           kUnknownWeight * static_cast<double>(decoded.unknownCount - unheard) -
           perLetter * (static_cast<double>(letters) + signs);
}

// The readings of one track by several windows, taken word by word: noise breaks one
// window's reading here and another's there. Between the word gaps of `best` that a reading
// heard too (near the same time), each stretch is the one of those readings that reads most
// French, with the windows that read it alike. `best` if the whole reads no better.
Reading wordByWord(const CodeTables& tables, std::span<const Reading> readings,
                   const Reading& best) {
    const auto& gaps = best.heard.wordGaps;
    if (gaps.empty() || readings.size() < 2 || best.heard.unitSeconds <= 0)
        return best;
    const double near = kSameGapUnits * best.heard.unitSeconds;
    // For each reading, the offset of its word gap at each of best's, if it has one near.
    std::vector<std::vector<std::optional<std::size_t>>> cuts(readings.size());
    for (std::size_t r = 0; r < readings.size(); ++r) {
        const auto& own = readings[r].heard.wordGaps;
        std::size_t j = 0;
        for (const auto& gap : gaps) {
            while (j + 1 < own.size() && own[j + 1].seconds <= gap.seconds)
                ++j;
            std::optional<std::size_t> cut;
            double distance = near;
            for (std::size_t k = j; k < std::min(j + 2, own.size()); ++k)
                if (std::abs(own[k].seconds - gap.seconds) < distance) {
                    distance = std::abs(own[k].seconds - gap.seconds);
                    cut = own[k].offset;
                }
            cuts[r].push_back(cut);
        }
    }
    const double perLetter = kPerLetterShare * best.score;
    std::string morse;
    for (std::size_t s = 0; s <= gaps.size(); ++s) {
        std::vector<std::string_view> stretches;
        std::vector<std::size_t> windowsOf;
        for (std::size_t r = 0; r < readings.size(); ++r) {
            const std::string& own = readings[r].heard.morse;
            std::optional<std::size_t> from =
                s == 0 ? std::optional<std::size_t>(0) : cuts[r][s - 1];
            std::optional<std::size_t> to =
                s == gaps.size() ? std::optional<std::size_t>(own.size()) : cuts[r][s];
            if (!from || !to)
                continue;
            const std::size_t start = s == 0 ? 0 : afterGap(own, *from);
            if (*to < start)
                continue;
            stretches.emplace_back(own.data() + start, *to - start);
            windowsOf.push_back(readings[r].window);
        }
        const std::string& bests = best.heard.morse;
        const std::size_t bestFrom = s == 0 ? 0 : afterGap(bests, gaps[s - 1].offset);
        const std::string_view bestStretch(
            bests.data() + bestFrom, (s == gaps.size() ? bests.size() : gaps[s].offset) - bestFrom);
        std::string_view chosen = bestStretch;
        double chosenWorth = std::numeric_limits<double>::lowest();
        for (auto it = stretches.begin(); it != stretches.end(); ++it) {
            if (std::find(stretches.begin(), it, *it) != it)
                continue; // weighed already
            std::vector<std::size_t> voters;
            for (auto jt = it; jt != stretches.end(); ++jt)
                if (*jt == *it)
                    voters.push_back(windowsOf[static_cast<std::size_t>(jt - stretches.begin())]);
            std::sort(voters.begin(), voters.end());
            const auto votes =
                static_cast<double>(std::unique(voters.begin(), voters.end()) - voters.begin());
            const double w = stretchWorth(tables, *it, perLetter) + kVoteWorth * votes +
                             (*it == bestStretch ? kBestsWorth : 0.0);
            if (w > chosenWorth) {
                chosenWorth = w;
                chosen = *it;
            }
        }
        morse += chosen;
        if (s < gaps.size())
            morse.append(afterGap(best.heard.morse, gaps[s].offset) - gaps[s].offset, '\\');
    }
    MorseOfRuns heard = best.heard;
    heard.morse = std::move(morse);
    heard.wordGaps.clear();
    heard.unheardGroups =
        static_cast<std::size_t>(std::count(heard.morse.begin(), heard.morse.end(), '?'));
    Reading combined = scored(tables, std::move(heard));
    return combined.score > best.score ? combined : best;
}

// The readings of the runs heard with the windows `windows`, in increasing order. A
// window longer than the signs blurs them into fewer, longer ones that may still read as
// French. Once two windows in a row give the same reading, with no unknown group and to the
// end, the signs are those: longer windows count only while they stay within the unit that
// reading heard. (Noise makes short windows disagree with each other.)
std::vector<Reading> windowReadings(const CodeTables& tables, const TrackRuns& runs,
                                    std::span<const double> windows) {
    std::vector<Reading> readings;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        readings.push_back(readingOf(tables, runs.byWindow[i], windows[i], runs.presence));
        readings.back().window = i;
    }
    double longest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < readings.size(); ++i) {
        const Reading& r = readings[i];
        if (r.decoded.unknownCount == 0 && !r.decoded.endedEarly && r.heard.fastUnitSeconds > 0 &&
            r.heard.morse == readings[i + 1].heard.morse) {
            longest = kWindowOverUnit * r.heard.fastUnitSeconds;
            break;
        }
    }
    std::vector<Reading> kept;
    for (std::size_t i = 0; i < readings.size(); ++i)
        if (i == 0 || windows[i] <= longest) {
            kept.push_back(std::move(readings[i]));
            addVariants(kept, runs.byWindow[i], windows[i], runs.presence, i);
        }
    return kept;
}

// The reading of highest score, the last of those alike: the window the speed heard asks
// for comes last.
const Reading& bestOf(std::span<const Reading> readings) {
    const Reading* best = &readings.front();
    for (const Reading& reading : readings)
        if (!reading.variant && reading.score >= best->score)
            best = &reading;
    return *best;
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
        std::vector<Reading> chosenReadings;
        for (std::size_t k = 0; k < tracks.size(); ++k) {
            std::vector<Reading> readings = windowReadings(tables, runs[k], kWindowsSeconds);
            Reading reading = wordByWord(tables, readings, bestOf(readings));
            if (heardMorse(reading) && (!chosen || worth(reading) > worth(best))) {
                chosen = k;
                best = std::move(reading);
                chosenReadings = std::move(readings);
            }
        }
        // Once more with the window that the speed heard asks for, word by word with the others.
        if (chosen && best.heard.fastUnitSeconds > 0) {
            const double window[] = {std::clamp(kWindowOverUnit * best.heard.fastUnitSeconds,
                                                kShortestWindowSeconds, kLongestWindowSeconds)};
            const std::vector<ToneTrack> one = {tracks[*chosen]};
            const TrackRuns heard = std::move(marksAndSpaces(source, one, window)[0]);
            Reading refined = readingOf(tables, heard.byWindow[0], window[0], heard.presence);
            refined.window = std::size(kWindowsSeconds);
            if (heardMorse(refined)) {
                chosenReadings.push_back(std::move(refined));
                addVariants(chosenReadings, heard.byWindow[0], window[0], heard.presence,
                            std::size(kWindowsSeconds));
                Reading reading = wordByWord(tables, chosenReadings, bestOf(chosenReadings));
                if (heardMorse(reading) && reading.score >= best.score)
                    best = std::move(reading);
            }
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
