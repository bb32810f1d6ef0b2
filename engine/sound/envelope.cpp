#include "engine/sound/envelope.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <optional>

namespace talvirance {

namespace {

constexpr double kStepSeconds = 0.001;
constexpr double kDecibelsPerNeper = 10 / std::numbers::ln10;
// The levels around a step that tell it: this many steps on each side.
constexpr std::size_t kAroundSteps = 2000;
// The levels kept, by step: a power of two above the 2 kAroundSteps + 1 looked at, so that a
// step finds its place with a mask.
constexpr std::size_t kLevelRing = 4096;
static_assert(kLevelRing > 2 * kAroundSteps + 1 && (kLevelRing & (kLevelRing - 1)) == 0);
// The noise level: this percentile of the levels of the first seconds (kNoiseLearningSteps),
// then moved by as many decibels as the noise beside the tone has moved since (so that it
// follows noise that grows or fades, and never the Morse). Taken from the levels all along,
// it rose with the blurred edges of dense signs and let noise through between them.
constexpr double kNoisePercentile = 0.2;
constexpr std::size_t kNoiseLearningSteps = 2 * kAroundSteps + 1;
// The noise beside the tone: the median power of the bands beside it over kAroundSteps on each
// side (few blocks are those where the keying of a strong tone leaks beside it, an edge inside
// the block). It strays by about half a decibel in steady noise: moves within this many
// decibels are no move.
constexpr double kBesidePercentile = 0.5;
constexpr double kLeastMoveDb = 2.0;
// The noise is never below the power of the rounding of 16-bit samples (full scale being 1):
// digital silence is no quieter than that, whatever the sums' own rounding gives.
constexpr double kLeastSampleNoise = 1.0 / (32768.0 * 32768.0 * 12);
// The marks' level falls by this many decibels per window's length away from a peak, so that
// the marks at the bottom of a fade count; slowly, so that noise in the gaps between signs
// stays below.
constexpr double kMarkDecayDbPerWindow = 0.4;
// A level is a mark above the marks' level less this (half their amplitude, for a window
// that spreads a mark's edges over its length), and always this far above the noise.
constexpr double kBelowMarksDb = 6.0;
constexpr double kAboveNoiseDb = 9.0;
// The state holds within this many decibels of its threshold.
constexpr double kHysteresisDb = 0.75;
// The mixer computes its rotation again when the pitch has moved by this much, and norms it
// every so many steps.
constexpr double kLeastRetuneHz = 0.05;
constexpr std::size_t kStepsBetweenNormings = 1000;
// Levels in decibels, in half-decibel bins for the percentile.
constexpr double kLowestDb = -200;
constexpr double kHighestDb = 120;
constexpr double kBinDb = 0.5;
// The presence of a tone: its power and the power of the bands this far above and below it,
// summed over blocks of this length. The bands lie on a null of the block (a block sums a
// tone that far away to nothing), far enough from the keying's sidebands.
constexpr std::size_t kPresenceBlockSteps = 40;
constexpr double kBesideHz = 8 / (kPresenceBlockSteps * kStepSeconds);
// In noise alone, the power of n blocks in the tone's band over that of the 2n beside it
// strays by sqrt(1.5 / n) (their spread) from what it is in the noise of that recording (not
// 1: a phone's or a receiver's filter shapes the noise). A tone stands out when the ratio
// over a stretch is above that of the noise by this many spreads of both, and by this many
// decibels at the least, for noise that is not as even; the noise must hold this many blocks.
constexpr double kToneOverSpreads = 5.0;
constexpr double kLeastToneOverBesideDb = 1.5;
constexpr std::size_t kLeastNoiseBlocks = 50;

// A percentile of a set of levels that grows or slides, from a histogram whose position moves
// one bin at a time.
class Percentile {
public:
    explicit Percentile(double share)
        : share_(share)
        , counts_(static_cast<std::size_t>((kHighestDb - kLowestDb) / kBinDb) + 1, 0) {}

    static std::size_t binOf(double db) {
        return static_cast<std::size_t>((std::clamp(db, kLowestDb, kHighestDb) - kLowestDb) /
                                        kBinDb);
    }
    void add(std::size_t bin) {
        ++counts_[bin];
        ++total_;
        if (bin < position_)
            ++below_;
        settle();
    }
    void remove(std::size_t bin) {
        --counts_[bin];
        --total_;
        if (bin < position_)
            --below_;
        settle();
    }
    bool empty() const { return total_ == 0; }
    double db() const { return kLowestDb + (static_cast<double>(position_) + 0.5) * kBinDb; }

private:
    void settle() {
        if (total_ == 0)
            return;
        const auto rank = static_cast<std::size_t>(share_ * static_cast<double>(total_ - 1));
        while (below_ > rank)
            below_ -= counts_[--position_];
        while (below_ + counts_[position_] <= rank)
            below_ += counts_[position_++];
    }

    double share_;
    std::vector<std::size_t> counts_;
    std::size_t total_ = 0;
    std::size_t position_ = 0;
    std::size_t below_ = 0;
};

// The largest of `key` over a sliding span of at most `span` steps: the keys that may still
// become the largest, in a ring.
class SlidingMax {
public:
    explicit SlidingMax(std::size_t span)
        : items_(span + 1) {}

    void add(std::size_t step, double key) {
        while (size_ > 0 && at(size_ - 1).second <= key)
            --size_;
        at(size_++) = {step, key};
    }
    void dropBefore(std::size_t step) {
        while (size_ > 0 && at(0).first < step) {
            first_ = first_ + 1 == items_.size() ? 0 : first_ + 1;
            --size_;
        }
    }
    double max() const { return items_[first_].second; }

private:
    std::pair<std::size_t, double>& at(std::size_t i) {
        const std::size_t k = first_ + i;
        return items_[k >= items_.size() ? k - items_.size() : k];
    }

    std::vector<std::pair<std::size_t, double>> items_;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
};

// The noise beside a tone around each step, from the blocks of the two bands beside it as they
// come, in decibels against what it was over the first kNoiseLearningSteps.
class NoiseBeside {
public:
    explicit NoiseBeside(std::size_t samplesPerStep)
        : leastDb_(10 * std::log10(static_cast<double>(samplesPerStep * kPresenceBlockSteps) *
                                   kLeastSampleNoise)) {}

    void add(float below, float above) {
        for (const float power : {below, above})
            bins_.push_back(static_cast<std::uint16_t>(Percentile::binOf(
                std::max(leastDb_, 10 * std::log10(static_cast<double>(power))))));
    }

    // Asked in order of steps, each kAroundSteps after the blocks it needs came.
    double movedDb(std::size_t step) {
        constexpr std::size_t around = kAroundSteps / kPresenceBlockSteps;
        const std::size_t block = step / kPresenceBlockSteps;
        if (block == block_)
            return moved_;
        block_ = block;
        // The two bands of the blocks within `around` of this one.
        const std::size_t end = std::min(bins_.size(), 2 * (block + around));
        for (; added_ < end; ++added_)
            near_.add(bins_[added_]);
        for (; removed_ < 2 * (block > around ? block - around : 0); ++removed_)
            near_.remove(bins_[removed_]);
        const double db = near_.empty() ? leastDb_ : near_.db();
        // Learnt over the blocks of the levels learnt, those that have come.
        constexpr std::size_t learning = kNoiseLearningSteps / kPresenceBlockSteps;
        if (!learnt_ || block + around <= learning)
            learnt_ = db;
        const double moved = db - *learnt_;
        return moved_ = std::abs(moved) <= kLeastMoveDb
                            ? 0.0
                            : moved - std::copysign(kLeastMoveDb, moved);
    }

private:
    double leastDb_;
    std::vector<std::uint16_t> bins_; // of the two bands of each block
    Percentile near_{kBesidePercentile};
    std::size_t added_ = 0;
    std::size_t removed_ = 0;
    std::optional<double> learnt_;
    std::size_t block_ = static_cast<std::size_t>(-1);
    double moved_ = 0;
};

// Tells marks from silences in the levels of one window, kAroundSteps behind them.
class Slicer {
public:
    Slicer(std::size_t windowSteps, std::size_t samplesPerStep, NoiseBeside& beside)
        : beside_(beside)
        , leastNoiseDb_(10 * std::log10(static_cast<double>(windowSteps * samplesPerStep) *
                                        kLeastSampleNoise))
        , ring_(windowSteps)
        , decayDb_(kMarkDecayDbPerWindow / static_cast<double>(windowSteps))
        , erosionSteps_(windowSteps / 2)
        , levels_(kLevelRing)
        , eroded_(kLevelRing)
        , erosion_(windowSteps / 2 + 3)
        , behind_(kAroundSteps + 3)
        , ahead_(kAroundSteps + 3) {}

    // One millisecond of the tone at zero hertz.
    void add(std::complex<double> step) {
        sum_ += step - ring_[head_];
        ring_[head_] = step;
        head_ = head_ + 1 == ring_.size() ? 0 : head_ + 1;
        // The natural logarithm is the library's fastest: the level of every millisecond of
        // every window costs one.
        const double db = kDecibelsPerNeper * std::log(std::max(std::norm(sum_), 1e-30));
        const std::size_t s = received_++;
        levels_[s & (kLevelRing - 1)] = db;
        if (s < kNoiseLearningSteps)
            noise_.add(Percentile::binOf(db));
        // The marks' level from the lowest level over half a window before each step, so
        // that a peak of noise on top of a mark does not raise it.
        erosion_.add(s, -db);
        erosion_.dropBefore(s >= erosionSteps_ ? s - erosionSteps_ : 0);
        const double eroded = -erosion_.max();
        eroded_[s & (kLevelRing - 1)] = eroded;
        ahead_.add(s, eroded - decayDb_ * static_cast<double>(s));
        if (s >= kAroundSteps)
            decide(s - kAroundSteps);
    }

    std::vector<Run> finish() {
        for (std::size_t t = received_ > kAroundSteps ? received_ - kAroundSteps : 0; t < received_;
             ++t)
            decide(t);
        closeRun();
        return std::move(runs_);
    }

private:
    double level(std::size_t step) const { return levels_[step & (kLevelRing - 1)]; }

    void decide(std::size_t t) {
        const double db = level(t);
        behind_.add(t, eroded_[t & (kLevelRing - 1)] + decayDb_ * static_cast<double>(t));
        behind_.dropBefore(t > kAroundSteps ? t - kAroundSteps : 0);
        ahead_.dropBefore(t);
        const double marks = std::min(behind_.max() - decayDb_ * static_cast<double>(t),
                                      ahead_.max() + decayDb_ * static_cast<double>(t));
        const double noise = std::max(noise_.db() + beside_.movedDb(t), leastNoiseDb_);
        const double threshold = std::max(marks - kBelowMarksDb, noise + kAboveNoiseDb) +
                                 (on_ ? -kHysteresisDb : kHysteresisDb);
        const bool on = db > threshold;
        if (on != on_ || runs_.empty()) {
            closeRun();
            runs_.push_back({on, 0.0});
            peakAboveNoise_ = -1e300;
        }
        runs_.back().seconds += kStepSeconds;
        peakAboveNoise_ = std::max(peakAboveNoise_, db - noise);
        on_ = on;
    }

    void closeRun() {
        if (!runs_.empty() && runs_.back().mark)
            runs_.back().aboveNoiseDb = peakAboveNoise_;
    }

    NoiseBeside& beside_;
    double leastNoiseDb_;
    std::vector<std::complex<double>> ring_;
    double decayDb_; // per step
    std::size_t erosionSteps_;
    std::complex<double> sum_;
    std::size_t head_ = 0;
    std::vector<double> levels_; // the last kLevelRing levels, by step
    std::vector<double> eroded_; // and their lowest over half a window before
    SlidingMax erosion_;         // of the levels, negated
    std::size_t received_ = 0;
    Percentile noise_{kNoisePercentile}; // of the first kNoiseLearningSteps levels
    SlidingMax behind_;                  // peaks before, less their decay
    SlidingMax ahead_;                   // peaks after, less their decay
    bool on_ = false;
    double peakAboveNoise_ = 0;
    std::vector<Run> runs_;
};

// The tone of one track brought down to zero hertz, summed over each millisecond: the step's
// samples against a table of one step of the rotation, then turned by where the rotation
// stands at the step's start (so that the sum over samples has no chain from one to the next).
class Mixer {
public:
    Mixer(const ToneTrack& track, double rate, std::size_t samplesPerStep)
        : track_(track)
        , rate_(rate)
        , cos_(samplesPerStep)
        , sin_(samplesPerStep) {
        retune(0);
    }

    // Written out in real parts: std::complex multiplication checks for infinities.
    std::complex<double> mix(std::span<const float> samples, double endSeconds) {
        double i = 0;
        double q = 0;
        for (std::size_t k = 0; k < samples.size(); ++k) {
            i += samples[k] * cos_[k];
            q += samples[k] * sin_[k];
        }
        const std::complex<double> step(i * c_ - q * s_, i * s_ + q * c_);
        const double nextC = c_ * stepC_ - s_ * stepS_;
        s_ = s_ * stepC_ + c_ * stepS_;
        c_ = nextC;
        // Rounding must not let the rotation grow or fade over an hour.
        if (++steps_ % kStepsBetweenNormings == 0) {
            const double norm = std::hypot(c_, s_);
            c_ /= norm;
            s_ /= norm;
        }
        retune(endSeconds);
        return step;
    }

private:
    // The table is computed again only when the pitch has moved.
    void retune(double seconds) {
        const double hz = track_.hzAt(seconds);
        if (std::abs(hz - hz_) < kLeastRetuneHz)
            return;
        hz_ = hz;
        const double omega = -2 * std::numbers::pi * hz / rate_;
        for (std::size_t k = 0; k < cos_.size(); ++k) {
            cos_[k] = std::cos(omega * static_cast<double>(k));
            sin_[k] = std::sin(omega * static_cast<double>(k));
        }
        stepC_ = std::cos(omega * static_cast<double>(cos_.size()));
        stepS_ = std::sin(omega * static_cast<double>(cos_.size()));
    }

    const ToneTrack& track_;
    double rate_;
    std::vector<double> cos_;
    std::vector<double> sin_;
    double stepC_ = 1;
    double stepS_ = 0;
    double c_ = 1; // the rotation at the start of the next step
    double s_ = 0;
    double hz_ = -1;
    std::size_t steps_ = 0;
};

// The power of a tone and of the bands beside it, block by block. The bands beside are the
// tone's millisecond sums turned by the offset (a millisecond's sum passes what lies
// kBesideHz away almost whole), which comes back to its start at each block's start.
class PresenceMeter {
public:
    void add(std::complex<double> tone, NoiseBeside& noise) {
        tone_ += tone;
        below_ += tone * turn_;
        above_ += tone * std::conj(turn_);
        if (++steps_ < kPresenceBlockSteps) {
            turn_ *= kStepTurn;
            return;
        }
        tones_.push_back(static_cast<float>(std::norm(tone_)));
        beside_.push_back(static_cast<float>((std::norm(below_) + std::norm(above_)) / 2));
        noise.add(static_cast<float>(std::norm(below_)), static_cast<float>(std::norm(above_)));
        tone_ = below_ = above_ = {};
        turn_ = 1;
        steps_ = 0;
    }

    Presence finish() {
        return {kPresenceBlockSteps * kStepSeconds, std::move(tones_), std::move(beside_)};
    }

private:
    inline static const std::complex<double> kStepTurn =
        std::polar(1.0, 2 * std::numbers::pi * kBesideHz * kStepSeconds);

    std::complex<double> tone_;
    std::complex<double> below_;
    std::complex<double> above_;
    std::complex<double> turn_ = 1;
    std::size_t steps_ = 0;
    std::vector<float> tones_;
    std::vector<float> beside_;
};

} // namespace

Presence::Presence(double blockSeconds, std::vector<float> tone, std::vector<float> beside)
    : blockSeconds_(blockSeconds)
    , tone_(std::move(tone))
    , beside_(std::move(beside)) {}

Presence::Sums Presence::sumsOver(std::span<const std::pair<double, double>> spans) const {
    Sums sums;
    for (const auto& [from, to] : spans) {
        const auto first = static_cast<std::size_t>(std::max(0.0, std::ceil(from / blockSeconds_)));
        const auto end =
            std::min(tone_.size(), static_cast<std::size_t>(std::max(0.0, to / blockSeconds_)));
        for (std::size_t b = first; b < end; ++b) {
            sums.tone += tone_[b];
            sums.beside += beside_[b];
        }
        sums.blocks += end > first ? end - first : 0;
    }
    return sums;
}

bool Presence::toneStoodOut(std::span<const std::pair<double, double>> spans,
                            std::span<const std::pair<double, double>> noiseSpans) const {
    const Sums stretch = sumsOver(spans);
    const Sums noise = sumsOver(noiseSpans);
    if (stretch.blocks == 0 || noise.blocks < kLeastNoiseBlocks || stretch.beside <= 0 ||
        noise.tone <= 0)
        return false;
    const double spread = std::sqrt(1.5 / static_cast<double>(stretch.blocks) +
                                    1.5 / static_cast<double>(noise.blocks));
    return (stretch.tone / stretch.beside) / (noise.tone / noise.beside) >
           std::max(1 + kToneOverSpreads * spread, std::pow(10.0, kLeastToneOverBesideDb / 10));
}

std::vector<TrackRuns> marksAndSpaces(SampleSource& source, const std::vector<ToneTrack>& tracks,
                                      std::span<const double> windowsSeconds) {
    const double rate = source.sampleRate();
    const std::size_t samplesPerStep =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(kStepSeconds * rate)));
    std::vector<Mixer> mixers;
    std::vector<PresenceMeter> meters;
    std::vector<NoiseBeside> besides(tracks.size(),
                                     NoiseBeside(samplesPerStep)); // not moved: slicers keep them
    std::vector<std::vector<Slicer>> slicers(tracks.size());
    for (std::size_t k = 0; k < tracks.size(); ++k) {
        mixers.emplace_back(tracks[k], rate, samplesPerStep);
        meters.emplace_back();
        for (const double window : windowsSeconds)
            slicers[k].emplace_back(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(
                                                                 window / kStepSeconds))),
                                    samplesPerStep, besides[k]);
    }
    source.rewind();
    std::vector<float> step;
    step.reserve(samplesPerStep);
    std::size_t steps = 0;
    std::vector<float> block(4096);
    while (const std::size_t count = source.read(block)) {
        for (std::size_t i = 0; i < count;) {
            const std::size_t taken = std::min(count - i, samplesPerStep - step.size());
            step.insert(step.end(), block.begin() + static_cast<std::ptrdiff_t>(i),
                        block.begin() + static_cast<std::ptrdiff_t>(i + taken));
            i += taken;
            if (step.size() < samplesPerStep)
                continue;
            const double seconds = static_cast<double>(++steps) * kStepSeconds;
            for (std::size_t k = 0; k < mixers.size(); ++k) {
                const std::complex<double> sum = mixers[k].mix(step, seconds);
                meters[k].add(sum, besides[k]);
                for (Slicer& slicer : slicers[k])
                    slicer.add(sum);
            }
            step.clear();
        }
    }
    std::vector<TrackRuns> runs;
    for (std::size_t k = 0; k < tracks.size(); ++k) {
        std::vector<std::vector<Run>> byWindow;
        for (Slicer& slicer : slicers[k])
            byWindow.push_back(slicer.finish());
        runs.push_back({std::move(byWindow), meters[k].finish()});
    }
    return runs;
}

} // namespace talvirance
