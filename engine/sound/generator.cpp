/*
 * Turns a rhythm's steps into 16-bit samples on demand. The constructor lays out the lead silence,
 * the steps and the tail in whole samples; startOf maps a step to its first sample, and stepAt
 * searches those starts for the way back. generate walks on from position_, cutting blocks where a
 * step or the buffer ends. position_ and step_ describe one place and must move together, as they
 * do in seek and generate.
 */
#include "engine/sound/generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace talvirance {

namespace {

constexpr double kFullScale = 32767.0;

} // namespace

ToneGenerator::ToneGenerator(const Rhythm& rhythm, const Cadence& cadence,
                             const ToneSettings& settings)
    : rhythm_(rhythm)
    , cadence_(cadence)
    , sampleRate_(std::clamp(settings.sampleRate, kMinSampleRate, kMaxSampleRate))
    , omega_(2 * std::numbers::pi * std::clamp(settings.toneHz, kMinToneHz, kMaxToneHz) /
             sampleRate_)
    , lead_(0)
    , end_(static_cast<std::uint64_t>(
          std::llround(cadence_.secondsBefore(rhythm.charUnits, rhythm.gapUnits) * sampleRate_)))
    , total_(end_) {
    // A code of no step sounds nothing, not even its silences: there is nothing to play.
    if (end_ > 0) {
        // With a unit of 0.06 s at 22050 samples a second, 0.75 unit is 992.25 samples, rounded to
        // 992.
        lead_ = static_cast<std::uint64_t>(
            std::llround(kLeadUnits * cadence_.unitSeconds * sampleRate_));
        // Until here end_ was the length of the steps alone. Lead and steps are rounded apart, as
        // in startOf, so the last step ends exactly where the tail begins.
        end_ += lead_;
        total_ = end_ + static_cast<std::uint64_t>(std::llround(kTailSeconds * sampleRate_));
    }
    setVolume(settings.volume);
    const auto edgeLength = static_cast<std::size_t>(std::lround(kEdgeSeconds * sampleRate_));
    edge_.resize(edgeLength);
    // The half-sample offset keeps the curve symmetric: no entry is quite 0 or 1, and the fall can
    // read the same table backwards.
    for (std::size_t i = 0; i < edgeLength; ++i)
        edge_[i] = 0.5 * (1 - std::cos(std::numbers::pi * (i + 0.5) / edgeLength));
}

void ToneGenerator::setVolume(double volume) {
    amplitude_ = kFullScale * std::clamp(volume, 0.0, 1.0);
}

std::uint64_t ToneGenerator::startOf(std::size_t step) const {
    if (step >= rhythm_.size())
        return end_;
    const Units before = rhythm_.unitsBefore(step);
    // Rounded from the start of the steps, not from the step before, so rounding errors do not add
    // up over a long message.
    return lead_ + static_cast<std::uint64_t>(std::llround(
                       cadence_.secondsBefore(before.charUnits, before.gapUnits) * sampleRate_));
}

std::size_t ToneGenerator::stepAt(std::uint64_t sample) const {
    // The last step starting at or before `sample`; steps of no sample are passed over.
    std::size_t low = 0;
    std::size_t high = rhythm_.size();
    if (sample >= end_)
        return high;
    // startOf(high) stays after `sample`, and low stays at 0 or at a step already begun. Of
    // several steps with the same start, the last wins.
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        (startOf(middle) <= sample ? low : high) = middle;
    }
    return low;
}

bool ToneGenerator::isMarkAt(std::uint64_t sample) const {
    const std::size_t step = stepAt(sample);
    // In the lead silence stepAt gives step 0, which has not begun yet, hence the comparison with
    // its start.
    return step < rhythm_.size() && sample >= startOf(step) && isMark(rhythm_.element(step));
}

void ToneGenerator::seek(std::uint64_t sample) {
    position_ = std::min(sample, total_);
    step_ = stepAt(position_);
}

double ToneGenerator::edgeGain(std::uint64_t fromEdge, std::uint64_t markLength) const {
    // Half the mark at most, so that rise and fall never overlap: with a table of 110, a mark of
    // 100 samples gets edges of 50. A mark of one sample gets no edge, which also avoids dividing
    // by zero below.
    const std::uint64_t edgeLength = std::min<std::uint64_t>(edge_.size(), markLength / 2);
    if (fromEdge >= edgeLength)
        return 1.0;
    if (edgeLength == edge_.size())
        return edge_[fromEdge];
    return 0.5 * (1 - std::cos(std::numbers::pi * (fromEdge + 0.5) / edgeLength));
}

void ToneGenerator::writeMark(std::uint64_t start, std::uint64_t end, std::span<std::int16_t> out) {
    // The phase starts at zero with each mark; a rotation steps it sample by sample, from
    // one sine and cosine per block.
    const std::uint64_t length = end - start;
    // A mark may be cut between two calls; counting from its start keeps phase and edges
    // continuous.
    const std::uint64_t first = position_ - start;
    double c = std::cos(omega_ * static_cast<double>(first));
    double s = std::sin(omega_ * static_cast<double>(first));
    const double stepC = std::cos(omega_);
    const double stepS = std::sin(omega_);
    const std::uint64_t edge = edge_.size();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint64_t k = first + i;
        double gain = amplitude_;
        if (k < edge || k + edge >= length)
            gain *= edgeGain(std::min(k, length - 1 - k), length);
        out[i] = static_cast<std::int16_t>(std::lround(gain * s));
        const double nextC = c * stepC - s * stepS;
        s = s * stepC + c * stepS;
        c = nextC;
    }
}

std::size_t ToneGenerator::generate(std::span<std::int16_t> out) {
    std::size_t written = 0;
    while (written < out.size() && position_ < total_) {
        // The silences before and after the steps are sounded as a step of their own.
        const bool inSteps = position_ >= lead_ && position_ < end_ && step_ < rhythm_.size();
        const std::uint64_t start = inSteps ? startOf(step_) : position_ < lead_ ? 0 : end_;
        const std::uint64_t end = inSteps ? startOf(step_ + 1) : position_ < lead_ ? lead_ : total_;
        const auto count = static_cast<std::size_t>(
            std::min<std::uint64_t>(end - position_, out.size() - written));
        const std::span<std::int16_t> block = out.subspan(written, count);
        if (inSteps && isMark(rhythm_.element(step_)))
            writeMark(start, end, block);
        else
            std::fill(block.begin(), block.end(), std::int16_t{0});
        position_ += count;
        written += count;
        // A step of no sample has a count of 0 and is passed here, so the loop still moves on.
        if (inSteps && position_ == end)
            ++step_;
    }
    return written;
}

} // namespace talvirance
