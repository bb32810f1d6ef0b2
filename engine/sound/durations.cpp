#include "engine/sound/durations.h"

#include "engine/sound/rhythm.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

namespace talvirance {

namespace {

// Marks and gaps on each side of one that tell its neighbourhood's lengths.
constexpr std::size_t kNeighbours = 12;
// A ta lasts three ti; two groups of marks closer than this are one kind of mark.
constexpr double kLeastTaOverTi = 1.8;
// Boundaries between the gaps, as shares of the letter gap there: halfway, in logarithm,
// from 3 to 7 units and from 7 to 14 units.
const double kWordOverLetter = std::sqrt(7.0 / 3.0);
const double kSentenceOverLetter = 7.0 / 3.0 * std::sqrt(2.0);
// A word gap lasts 7 / 3 letter gaps; two groups of gaps closer than this are one kind.
constexpr double kLeastWordOverLetter = 1.6;

// A mark is sure when its peak stood this far above the noise around it (noise alone
// rises so high about once in a hundred windows). A mark far below the strongest marks of the
// recording (a fifth of the marks) is noise before, between or after a loud message.
constexpr double kSureAboveNoiseDb = 13.0;
constexpr double kNoiseBelowStrongestDb = 22.0;
// Marks further above the noise than this are all as clear: in a clean recording the noise
// is the rounding of the samples at one moment and what the keying leaks beside the tone at
// the next, tens of decibels apart.
constexpr double kMostAboveNoiseDb = 50.0;
constexpr double kStrongestShare = 0.2;
// A sure mark less than this far above the sure level, with fewer than this many others
// this near, is noise that rose high once: a letter of Morse comes with other letters, and a
// lone one (a T between the long gaps of slow spacing) stands well above the noise.
constexpr double kLoneMarkAboveSureDb = 8.0;
constexpr std::size_t kLeastSureAround = 3;
constexpr double kSureAroundSeconds = 3.0;
// An unsure mark counts when sure marks lie on both sides of it this near: within a letter
// at the bottom of a fade, not noise in a gap between words.
constexpr double kBetweenSureSeconds = 0.75;

// Morse is too weak to read where no sure mark has others near it (kLeastSureNear within
// kNearSpacings of the usual spacing of sure marks, which follows the speed) for this long
// (and this many spacings), while the tone's band stands out of the bands beside it (noise
// alone leaves them level).
constexpr double kLeastUnheardSeconds = 1.5;
constexpr double kLeastUnheardSpacings = 8.0;
constexpr std::size_t kLeastSureNear = 2;
constexpr double kNearSpacings = 3.0;
// The stretch's own sure marks, and a block of the presence around them, are left out of it,
// and out of the gaps between sure marks that tell the noise.
constexpr double kAroundSureSeconds = 0.04;
// Before the first sure marks and after the last, the tone is looked for over spans of this
// many least stretches.
constexpr double kEdgeStretches = 2.0;
// A letter and its gap last about this many units (the PARIS standard: ten per letter).
constexpr double kUnitsPerLetter = 10.0;

struct Heard {
    bool mark;
    double seconds;
    double aboveNoiseDb;
    bool sure;
    double start = 0;     // from the recording's start
    bool unheard = false; // a silence that holds Morse too weak to read
};

// Runs joined with their like neighbours and those shorter than `shortest`, the silences
// before the first mark and after the last dropped.
std::vector<Heard> joined(const std::vector<Heard>& runs, double shortest) {
    std::vector<Heard> clean;
    for (const Heard& run : runs) {
        if (clean.empty() && !run.mark)
            continue; // silence before the first mark
        if (!clean.empty() && (run.mark == clean.back().mark || run.seconds < shortest)) {
            Heard& last = clean.back();
            last.seconds += run.seconds;
            if (run.mark && last.mark) {
                last.aboveNoiseDb = std::max(last.aboveNoiseDb, run.aboveNoiseDb);
                last.sure = last.sure || run.sure;
            }
        } else {
            clean.push_back(run);
        }
    }
    if (!clean.empty() && !clean.back().mark)
        clean.pop_back();
    return clean;
}

// The start of each run.
std::vector<double> startsOf(const std::vector<Heard>& runs) {
    std::vector<double> starts;
    for (const Heard& run : runs)
        starts.push_back(run.start);
    return starts;
}

// The starts of the sure marks.
std::vector<double> sureStarts(const std::vector<Heard>& runs, const std::vector<double>& starts) {
    std::vector<double> sure;
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].mark && runs[i].sure)
            sure.push_back(starts[i]);
    return sure;
}

// Runs shorter than `shortest` joined to their neighbours, marks far below the strongest
// turned to silence and the others told sure or not; sure marks with too few sure ones around
// made unsure, and unsure marks without sure ones on both sides turned to silence: noise
// before, after or between messages.
std::vector<Heard> withoutNoise(const std::vector<Run>& runs, double shortest) {
    std::vector<Heard> heard;
    double start = 0;
    for (const Run& run : runs) {
        heard.push_back(
            {run.mark, run.seconds, std::min(run.aboveNoiseDb, kMostAboveNoiseDb), false, start});
        start += run.seconds;
    }
    std::vector<Heard> clean = joined(heard, shortest);
    std::vector<double> levels;
    for (const Heard& run : clean)
        if (run.mark)
            levels.push_back(run.aboveNoiseDb);
    if (levels.empty())
        return clean;
    const auto strong =
        levels.begin() +
        static_cast<std::ptrdiff_t>((1 - kStrongestShare) * static_cast<double>(levels.size() - 1));
    std::nth_element(levels.begin(), strong, levels.end());
    const double noiseDb = *strong - kNoiseBelowStrongestDb;
    for (Heard& run : clean) {
        run.mark = run.mark && run.aboveNoiseDb >= noiseDb;
        run.sure = run.mark && run.aboveNoiseDb >= kSureAboveNoiseDb;
    }

    const std::vector<double> starts = startsOf(clean);
    std::vector<double> sure = sureStarts(clean, starts);
    auto sureWithin = [&sure](double from, double to) {
        return static_cast<std::size_t>(std::lower_bound(sure.begin(), sure.end(), to) -
                                        std::lower_bound(sure.begin(), sure.end(), from));
    };
    std::vector<bool> alone(clean.size(), false);
    for (std::size_t i = 0; i < clean.size(); ++i)
        alone[i] = clean[i].sure &&
                   clean[i].aboveNoiseDb < kSureAboveNoiseDb + kLoneMarkAboveSureDb &&
                   sureWithin(starts[i] - kSureAroundSeconds, starts[i] + kSureAroundSeconds) <=
                       kLeastSureAround;
    for (std::size_t i = 0; i < clean.size(); ++i)
        clean[i].sure = clean[i].sure && !alone[i];
    sure = sureStarts(clean, starts);
    for (std::size_t i = 0; i < clean.size(); ++i)
        if (clean[i].mark && !clean[i].sure &&
            (sureWithin(starts[i] - kBetweenSureSeconds, starts[i]) == 0 ||
             sureWithin(starts[i] + 1e-9, starts[i] + kBetweenSureSeconds) == 0))
            clean[i].mark = false;
    return joined(clean, 0);
}

// The sure marks with others near them, where Morse is read, given the usual spacing of the
// sure marks.
std::vector<std::size_t> anchorsOf(const std::vector<Heard>& runs, const std::vector<double>& sure,
                                   double spacing) {
    std::vector<std::size_t> anchors;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!runs[i].mark || !runs[i].sure)
            continue;
        const auto near =
            std::upper_bound(sure.begin(), sure.end(), runs[i].start + kNearSpacings * spacing) -
            std::lower_bound(sure.begin(), sure.end(), runs[i].start - kNearSpacings * spacing);
        if (static_cast<std::size_t>(near) > kLeastSureNear)
            anchors.push_back(i);
    }
    return anchors;
}

// The runs with each stretch between anchors where the Morse was too weak to read made one
// silence, told unheard: its scattered marks were noise on a weak tone, not its letters.
std::vector<Heard> withUnheardStretches(const std::vector<Heard>& runs, const Presence& presence) {
    std::vector<double> sure;
    for (const Heard& run : runs)
        if (run.mark && run.sure)
            sure.push_back(run.start);
    if (sure.size() < 2)
        return runs;
    std::vector<double> spacings(sure.size() - 1);
    for (std::size_t i = 0; i + 1 < sure.size(); ++i)
        spacings[i] = sure[i + 1] - sure[i];
    const auto middle = spacings.begin() + static_cast<std::ptrdiff_t>(spacings.size() / 2);
    std::nth_element(spacings.begin(), middle, spacings.end());
    const double spacing = *middle;
    const std::vector<std::size_t> anchors = anchorsOf(runs, sure, spacing);
    if (anchors.empty())
        return runs;
    const double leastStretch = std::max(kLeastUnheardSeconds, kLeastUnheardSpacings * spacing);
    // The noise of this recording: the gaps between sure marks, within the Morse read.
    std::vector<std::pair<double, double>> noise;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        if (!runs[i].mark && runs[i - 1].sure && runs[i + 1].sure && runs[i].seconds < leastStretch)
            noise.emplace_back(runs[i].start + kAroundSureSeconds,
                               runs[i].start + runs[i].seconds - kAroundSureSeconds);
    // The spans from `from` to `to` less the sure marks among runs `first` to `last`.
    auto withoutSure = [&runs](double from, double to, std::size_t first, std::size_t last) {
        std::vector<std::pair<double, double>> spans;
        double spanStart = from + kAroundSureSeconds;
        for (std::size_t i = first; i < last; ++i)
            if (runs[i].mark && runs[i].sure && runs[i].start >= from &&
                runs[i].start + runs[i].seconds <= to) {
                spans.emplace_back(spanStart, runs[i].start - kAroundSureSeconds);
                spanStart = runs[i].start + runs[i].seconds + kAroundSureSeconds;
            }
        spans.emplace_back(spanStart, to - kAroundSureSeconds);
        return spans;
    };
    // How far, from `edge`, the tone went on standing out, by half stretches, going back
    // (`step` < 0) or on.
    auto heardFor = [&](double edge, double step, std::size_t first, std::size_t last) {
        double reach = 0;
        for (;;) {
            const double a = step < 0 ? edge - reach - leastStretch : edge + reach;
            if (a < 0 ||
                !presence.toneStoodOut(withoutSure(a, a + leastStretch, first, last), noise))
                return reach == 0 ? 0.0 : reach + leastStretch / 2;
            reach += leastStretch / 2;
        }
    };
    std::vector<Heard> kept;
    std::size_t next = 0; // the first run not yet kept
    // Before the first anchor: Morse that began too weak.
    if (const double before = heardFor(runs[anchors.front()].start, -1, 0, anchors.front());
        before > 0) {
        const double from = std::max(0.0, runs[anchors.front()].start - before);
        kept.push_back({false, runs[anchors.front()].start - from, 0, false, from, true});
        next = anchors.front();
    }
    for (std::size_t k = 0; k + 1 < anchors.size(); ++k) {
        const std::size_t a = anchors[k];
        const std::size_t b = anchors[k + 1];
        const double from = runs[a].start + runs[a].seconds;
        const double to = runs[b].start;
        if (to - from < leastStretch ||
            !presence.toneStoodOut(withoutSure(from, to, a + 1, b), noise))
            continue;
        kept.insert(kept.end(), runs.begin() + static_cast<std::ptrdiff_t>(next),
                    runs.begin() + static_cast<std::ptrdiff_t>(a + 1));
        kept.push_back({false, to - from, 0, false, from, true});
        next = b;
    }
    // After the last anchor: Morse that ended too weak.
    const std::size_t z = anchors.back();
    const double end = runs[z].start + runs[z].seconds;
    if (const double after = heardFor(end, 1, z + 1, runs.size()); after > 0) {
        kept.insert(kept.end(), runs.begin() + static_cast<std::ptrdiff_t>(next),
                    runs.begin() + static_cast<std::ptrdiff_t>(z + 1));
        kept.push_back({false, after, 0, false, end, true});
        next = z + 1;
        while (next < runs.size() && runs[next].start < end + after)
            ++next;
        // What follows begins with a mark, after a silence.
        if (next < runs.size() && !runs[next].mark)
            ++next;
    }
    kept.insert(kept.end(), runs.begin() + static_cast<std::ptrdiff_t>(next), runs.end());
    return kept;
}

// The two groups of `sorted` (in increasing order) that lie furthest apart: their means, when
// they are at least `leastRatio` apart once out of logarithm.
std::optional<std::pair<double, double>> twoGroups(std::span<const double> sorted,
                                                   double leastRatio) {
    double total = 0;
    for (const double l : sorted)
        total += l;
    double best = -1;
    std::pair<double, double> means;
    double below = 0;
    for (std::size_t k = 1; k < sorted.size(); ++k) {
        below += sorted[k - 1];
        const double n1 = static_cast<double>(k);
        const double n2 = static_cast<double>(sorted.size() - k);
        const double m1 = below / n1;
        const double m2 = (total - below) / n2;
        const double separation = n1 * n2 * (m2 - m1) * (m2 - m1);
        if (separation > best) {
            best = separation;
            means = {m1, m2};
        }
    }
    if (best < 0 || means.second - means.first < std::log(leastRatio))
        return std::nullopt;
    return means;
}

// The neighbours of each of `values` in turn (kNeighbours on each side), kept sorted as the
// span slides on: each step moves one value in and one out, instead of sorting them all again.
class SortedNeighbours {
public:
    explicit SortedNeighbours(const std::vector<double>& values)
        : values_(values) {}

    // Those of `index`, asked in increasing order.
    std::span<const double> around(std::size_t index) {
        const std::size_t first = index > kNeighbours ? index - kNeighbours : 0;
        const std::size_t last = std::min(values_.size(), index + kNeighbours + 1);
        for (; first_ < first; ++first_)
            sorted_.erase(std::lower_bound(sorted_.begin(), sorted_.end(), values_[first_]));
        for (; last_ < last; ++last_)
            sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), values_[last_]),
                           values_[last_]);
        return sorted_;
    }

private:
    const std::vector<double>& values_;
    std::vector<double> sorted_;
    std::size_t first_ = 0;
    std::size_t last_ = 0;
};

// The unit of the marks around a mark, when they hold both ti and ta; `near` are the sorted
// logarithms of their lengths.
std::optional<double> unitAround(std::span<const double> near) {
    const auto groups = twoGroups(near, kLeastTaOverTi);
    if (!groups)
        return std::nullopt;
    // The threshold lies halfway between the groups, one unit times the root of three.
    return std::exp((groups->first + groups->second) / 2) / std::sqrt(3.0);
}

// Units of every mark; where the neighbours hold one kind of mark only, the unit nearest
// before (or after, at the start). A code of one kind of mark throughout is read as ti,
// unless its gaps say that its marks are three units long.
std::vector<double> unitsOfMarks(const std::vector<double>& marks,
                                 const std::vector<double>& gaps) {
    std::vector<double> logs(marks.size());
    std::transform(marks.begin(), marks.end(), logs.begin(), [](double m) { return std::log(m); });
    std::vector<std::optional<double>> found(marks.size());
    SortedNeighbours neighbours(logs);
    for (std::size_t i = 0; i < marks.size(); ++i)
        found[i] = unitAround(neighbours.around(i));
    std::optional<double> carried;
    for (const auto& unit : found)
        if (unit) {
            carried = unit;
            break;
        }
    if (!carried) {
        std::vector<double> sorted = marks;
        std::sort(sorted.begin(), sorted.end());
        double mark = sorted[sorted.size() / 2];
        const double shortestGap =
            gaps.empty() ? mark : *std::min_element(gaps.begin(), gaps.end());
        carried = mark > kLetterGapOverUnit * shortestGap ? mark / 3 : mark;
    }
    std::vector<double> units(marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (found[i])
            carried = found[i];
        units[i] = *carried;
    }
    return units;
}

// The letter gap, in units, around a gap longer than a sign gap, from `near`, the sorted
// logarithms of the gaps longer than a sign gap around it in their units (so that the letter
// gap follows a change of speed as soon as the units do): the shorter of their two groups,
// letter gaps and word gaps, and whether there were two. Gaps all of one kind give their mean.
std::pair<double, bool> letterGapAround(std::span<const double> near) {
    if (const auto groups = twoGroups(near, kLeastWordOverLetter))
        return {std::exp(groups->first), true};
    double total = 0;
    for (const double l : near)
        total += l;
    return {std::exp(total / static_cast<double>(near.size())), false};
}

} // namespace

MorseOfRuns morseOfRuns(const std::vector<Run>& runs, double shortestRunSeconds,
                        const Presence& presence, double letterGapOverUnit) {
    std::vector<Heard> clean =
        withUnheardStretches(withoutNoise(runs, shortestRunSeconds), presence);
    MorseOfRuns result;
    // A stretch too weak to read before the first mark: its seconds.
    double unheardFirst = 0;
    if (!clean.empty() && !clean.front().mark) {
        unheardFirst = clean.front().seconds;
        clean.erase(clean.begin());
    }
    if (clean.empty())
        return result;
    std::vector<double> marks;
    std::vector<bool> sure;
    std::vector<double> gaps; // gaps[i] follows marks[i]
    std::vector<bool> unheard;
    std::vector<double> gapMiddles;
    for (const Heard& run : clean) {
        (run.mark ? marks : gaps).push_back(run.seconds);
        if (run.mark) {
            sure.push_back(run.sure);
        } else {
            unheard.push_back(run.unheard);
            gapMiddles.push_back(run.start + run.seconds / 2);
        }
    }
    result.sureMarks = static_cast<std::size_t>(std::count(sure.begin(), sure.end(), true));
    const std::vector<double> units = unitsOfMarks(marks, gaps);
    // The unit of gap i (the last one may follow the last mark, when it is unheard).
    auto gapUnit = [&units](std::size_t i) {
        return (units[i] + units[std::min(i + 1, units.size() - 1)]) / 2;
    };
    // One unknown group for each letter that a stretch too weak to read could hold.
    auto writeUnheard = [&result](double seconds, double unit) {
        for (long k = std::max(1L, std::lround(seconds / (kUnitsPerLetter * unit))); k > 0; --k) {
            result.morse += "?\\";
            ++result.unheardGroups;
        }
    };
    if (unheardFirst > 0)
        writeUnheard(unheardFirst, units.front());
    // The gaps longer than a sign gap, in the units around them.
    std::vector<double> longLogs;
    std::vector<bool> isLong(gaps.size());
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        const double unit = gapUnit(i);
        isLong[i] = !unheard[i] && gaps[i] >= letterGapOverUnit * unit;
        if (isLong[i])
            longLogs.push_back(std::log(gaps[i] / unit));
    }
    // Where the gaps around are all of one kind, the letter gap last told apart from word
    // gaps; before any, the mean of those gaps.
    std::optional<double> letterGapUnits;
    SortedNeighbours longNeighbours(longLogs);
    std::size_t rank = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        result.morse += marks[i] < 2 * units[i] ? '.' : '-';
        if (i < gaps.size() && unheard[i]) {
            result.morse += '\\';
            writeUnheard(gaps[i], gapUnit(i));
            continue;
        }
        if (i == gaps.size() || !isLong[i])
            continue;
        const auto [found, sure] = letterGapAround(longNeighbours.around(rank++));
        if (sure || !letterGapUnits)
            letterGapUnits = std::max(found, 0.8 * kLetterGapUnits);
        const double letterGap = *letterGapUnits * gapUnit(i);
        if (gaps[i] >= kWordOverLetter * letterGap)
            result.wordGaps.push_back({result.morse.size(), gapMiddles[i]});
        result.morse += gaps[i] < kWordOverLetter * letterGap       ? "\\"
                        : gaps[i] < kSentenceOverLetter * letterGap ? "\\\\"
                                                                    : "\\\\\\";
    }
    if (gaps.size() < marks.size())
        result.morse += '\\';
    std::vector<double> sorted = units;
    std::sort(sorted.begin(), sorted.end());
    result.unitSeconds = sorted[sorted.size() / 2];
    result.fastUnitSeconds = sorted[sorted.size() / 5];
    // A threshold shortens each mark by what it lengthens the gap after it: a mark with the
    // gap inside its letter lasts two or four units exactly.
    std::vector<double> pairs;
    for (std::size_t i = 0; i < gaps.size(); ++i)
        if (gaps[i] < kLetterGapOverUnit * units[i])
            pairs.push_back((marks[i] + gaps[i]) / (marks[i] < 2 * units[i] ? 2 : 4));
    if (!pairs.empty()) {
        std::nth_element(pairs.begin(),
                         pairs.begin() + static_cast<std::ptrdiff_t>(pairs.size() / 2),
                         pairs.end());
        result.unitSeconds = pairs[pairs.size() / 2];
    }
    return result;
}

} // namespace talvirance
