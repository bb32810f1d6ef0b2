#include "engine/sound/envelope.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace talvirance {

namespace {

constexpr double kStepSeconds = 0.001;
// The first seconds of levels, from which the two levels start.
constexpr double kLearningSeconds = 8.0;
constexpr double kSilencePercentile = 0.3;
constexpr double kMarkPercentile = 0.9;
// How fast the two levels follow a fade, per second spent in their state.
constexpr double kFollowPerSecond = 3.0;
// Half the width of the band around the threshold where the state holds, as a share of the
// distance between the levels.
constexpr double kHysteresis = 0.1;

double percentile(std::vector<double> values, double share) {
    const auto k = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

// Tells marks from silences in the levels of one window.
class Slicer {
public:
    explicit Slicer(std::size_t windowSteps)
        : ring_(windowSteps) {}

    // One millisecond of the tone at zero hertz.
    void add(std::complex<double> step) {
        sum_ += step - ring_[head_];
        ring_[head_] = step;
        head_ = head_ + 1 == ring_.size() ? 0 : head_ + 1;
        const double level = std::sqrt(std::norm(sum_));
        if (learnt_)
            return push(level);
        learning_.push_back(level);
        if (static_cast<double>(learning_.size()) >= kLearningSeconds / kStepSeconds)
            learn();
    }

    std::vector<Run> finish() {
        if (!learnt_ && !learning_.empty())
            learn();
        return std::move(runs_);
    }

private:
    void learn() {
        silence_ = percentile(learning_, kSilencePercentile);
        mark_ = std::max(percentile(learning_, kMarkPercentile), silence_ * 2 + 1e-12);
        learnt_ = true;
        for (const double level : learning_)
            push(level);
        learning_ = {};
    }

    void push(double level) {
        const double spread = mark_ - silence_;
        const double threshold = silence_ + spread * (on_ ? 0.5 - kHysteresis : 0.5 + kHysteresis);
        const bool on = level > threshold;
        double& followed = on ? mark_ : silence_;
        followed += kFollowPerSecond * kStepSeconds * (level - followed);
        if (runs_.empty() || on != on_)
            runs_.push_back({on, 0.0});
        runs_.back().seconds += kStepSeconds;
        on_ = on;
    }

    std::vector<std::complex<double>> ring_;
    std::complex<double> sum_;
    std::size_t head_ = 0;
    std::vector<double> learning_;
    bool learnt_ = false;
    double silence_ = 0;
    double mark_ = 0;
    bool on_ = false;
    std::vector<Run> runs_;
};

} // namespace

std::vector<std::vector<Run>> marksAndSpaces(WavReader& reader, double toneHz,
                                             std::span<const double> windowsSeconds) {
    const double rate = reader.format().sampleRate;
    const std::size_t samplesPerStep =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(kStepSeconds * rate)));
    std::vector<Slicer> slicers;
    for (const double window : windowsSeconds)
        slicers.emplace_back(
            std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(window / kStepSeconds))));

    // The tone is brought to zero hertz by a rotation stepped sample by sample, and summed
    // over each millisecond; the windows then add up milliseconds.
    // Written out in real parts: std::complex multiplication checks for infinities.
    const double omega = -2 * std::numbers::pi * toneHz / rate;
    const double turnC = std::cos(omega);
    const double turnS = std::sin(omega);
    double c = 1;
    double s = 0;
    double stepI = 0;
    double stepQ = 0;
    std::size_t inStep = 0;
    std::vector<float> block(4096);
    while (const std::size_t count = reader.read(block)) {
        for (std::size_t i = 0; i < count; ++i) {
            stepI += block[i] * c;
            stepQ += block[i] * s;
            const double nextC = c * turnC - s * turnS;
            s = s * turnC + c * turnS;
            c = nextC;
            if (++inStep == samplesPerStep) {
                for (Slicer& slicer : slicers)
                    slicer.add({stepI, stepQ});
                stepI = 0;
                stepQ = 0;
                inStep = 0;
            }
        }
        // Rounding must not let the rotation grow or fade over an hour.
        const double norm = std::hypot(c, s);
        c /= norm;
        s /= norm;
    }
    std::vector<std::vector<Run>> runs;
    for (Slicer& slicer : slicers)
        runs.push_back(slicer.finish());
    return runs;
}

} // namespace talvirance
