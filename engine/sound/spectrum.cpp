#include "engine/sound/spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <numbers>

namespace talvirance {

namespace {

// Frames of about 80 ms, one every 200 ms: a few hertz between bins once the peak is
// interpolated, and often enough to follow a drifting whistle.
constexpr double kFrameSeconds = 0.08;
constexpr double kHopSeconds = 0.2;
// A path moves by at most this many bins from one frame to the next, paying this much power
// (in nepers) for each bin it moves.
constexpr int kMostStep = 2;
constexpr double kStepCost = 0.5;
// What a bin kept away from (beside a path found before) adds to a path.
constexpr double kAwayScore = -10;
// The tone stands clearly out of a frame's noise 10 dB above the frame's median power.
const double kClearScore = std::log(10.0);
// A path clear in fewer frames than this share of them is noise.
constexpr double kLeastHeardShare = 0.04;
// The next path keeps this many hertz away from those found.
constexpr double kApartHz = 60;
// A path clear almost only where one found before is clear, while that one is not always
// clear, follows its keying: it is its clicks or a codec's echo of it, not a tone of its own
// (another sender keys at other times, a hum is always there). Almost: this share of its
// clear frames.
constexpr double kClicksShare = 0.85;
// A path this far below one found before, where both are clear, is its clicks too (20 dB,
// in nepers).
const double kClicksBelow = std::log(100.0);
// The pitch at each frame is fitted over the clear frames this many frames around it.
constexpr std::ptrdiff_t kFitFrames = 10;
// A slope counts when it is this many times its standard error.
constexpr double kSlopeOverError = 3.0;
// A quarter of a neper, for storing a frame's shape in a byte.
constexpr double kStoredStep = 0.125;

// Products written out: std::complex multiplication checks for infinities at each call.
std::complex<double> times(std::complex<double> a, std::complex<double> b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// An in-place radix-2 transform of a power-of-two size, with its turns computed once.
class Fft {
public:
    explicit Fft(std::size_t n)
        : turns_(n / 2) {
        for (std::size_t k = 0; k < n / 2; ++k)
            turns_[k] = std::polar(1.0, -2 * std::numbers::pi * static_cast<double>(k) /
                                            static_cast<double>(n));
    }

    void transform(std::vector<std::complex<double>>& x) const {
        const std::size_t n = x.size();
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap(x[i], x[j]);
        }
        for (std::size_t len = 2; len <= n; len <<= 1) {
            const std::size_t stride = n / len;
            for (std::size_t i = 0; i < n; i += len) {
                for (std::size_t k = 0; k < len / 2; ++k) {
                    const std::complex<double> u = x[i + k];
                    const std::complex<double> v = times(x[i + k + len / 2], turns_[k * stride]);
                    x[i + k] = u + v;
                    x[i + k + len / 2] = u - v;
                }
            }
        }
    }

private:
    std::vector<std::complex<double>> turns_;
};

// The spectra of the frames, each kept as the logarithm of its power over its peak's, in
// bytes, and the logarithm of its peak over its median.
struct Spectra {
    std::size_t bins = 0; // per frame, from firstBin - 1 to lastBin + 1
    std::vector<std::int8_t> shape;
    std::vector<double> peakOverMedian;

    std::size_t frames() const { return peakOverMedian.size(); }
    double logPower(std::size_t frame, std::size_t bin) const {
        return shape[frame * bins + bin] * kStoredStep;
    }
    // How far the bin stands above the frame's median, in nepers.
    double score(std::size_t frame, std::size_t bin) const {
        return logPower(frame, bin) + peakOverMedian[frame];
    }
};

class SpectraBuilder {
public:
    SpectraBuilder(std::size_t n, std::size_t firstBin, std::size_t lastBin)
        : n_(n)
        , firstBin_(firstBin)
        , lastBin_(lastBin)
        , fft_(n)
        , window_(n)
        , packed_(n) {
        spectra_.bins = lastBin - firstBin + 3;
        for (std::size_t i = 0; i < n; ++i)
            window_[i] = 0.5 * (1 - std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                             static_cast<double>(n)));
    }

    // Frames go two at a time through one transform, as its real and imaginary parts.
    void add(const std::vector<float>& frame) {
        for (std::size_t i = 0; i < n_; ++i) {
            const double value = i < frame.size() ? frame[i] * window_[i] : 0.0;
            if (pending_)
                packed_[i].imag(value);
            else
                packed_[i] = value;
        }
        if (!pending_) {
            pending_ = true;
            return;
        }
        pending_ = false;
        unpack(2);
    }

    Spectra finish() {
        if (pending_)
            unpack(1);
        return std::move(spectra_);
    }

private:
    void unpack(int count) {
        fft_.transform(packed_);
        for (int which = 0; which < count; ++which) {
            power_.clear();
            for (std::size_t k = firstBin_ - 1; k <= lastBin_ + 1; ++k) {
                const std::complex<double> z = packed_[k];
                const std::complex<double> mirror = std::conj(packed_[n_ - k]);
                const std::complex<double> part =
                    which == 0 ? 0.5 * (z + mirror) : std::complex<double>(0, -0.5) * (z - mirror);
                power_.push_back(std::norm(part));
            }
            store();
        }
    }

    void store() {
        const double floor = 1e-20 * static_cast<double>(n_);
        sorted_.assign(power_.begin() + 1, power_.end() - 1);
        std::nth_element(sorted_.begin(),
                         sorted_.begin() + static_cast<std::ptrdiff_t>(sorted_.size() / 2),
                         sorted_.end());
        const double median = sorted_[sorted_.size() / 2] + floor;
        const double peak = *std::max_element(power_.begin(), power_.end()) + floor;
        spectra_.peakOverMedian.push_back(std::log(peak / median));
        for (const double p : power_)
            spectra_.shape.push_back(static_cast<std::int8_t>(
                std::clamp(std::lround(std::log((p + floor) / peak) / kStoredStep), -128L, 0L)));
    }

    std::size_t n_;
    std::size_t firstBin_;
    std::size_t lastBin_;
    Fft fft_;
    std::vector<double> window_;
    std::vector<std::complex<double>> packed_;
    bool pending_ = false;
    std::vector<double> power_;
    std::vector<double> sorted_;
    Spectra spectra_;
};

// The path of most power through the frames, in bins from firstBin - 1, keeping away from
// `taken` (the bins of the paths found before, per frame).
std::vector<std::size_t> bestPath(const Spectra& spectra,
                                  const std::vector<std::vector<std::size_t>>& taken,
                                  std::size_t apartBins) {
    const std::size_t bins = spectra.bins;
    const std::size_t frames = spectra.frames();
    auto score = [&](std::size_t frame, std::size_t bin) {
        if (bin == 0 || bin + 1 == bins)
            return kAwayScore;
        for (const auto& path : taken)
            if ((bin > path[frame] ? bin - path[frame] : path[frame] - bin) <= apartBins)
                return kAwayScore;
        return spectra.score(frame, bin);
    };
    std::vector<double> total(bins);
    std::vector<double> next(bins);
    std::vector<std::int8_t> from(frames * bins, 0);
    for (std::size_t b = 0; b < bins; ++b)
        total[b] = score(0, b);
    for (std::size_t f = 1; f < frames; ++f) {
        for (std::size_t b = 0; b < bins; ++b) {
            double best = std::numeric_limits<double>::lowest();
            int step = 0;
            for (int d = -kMostStep; d <= kMostStep; ++d) {
                const auto p = static_cast<std::ptrdiff_t>(b) + d;
                if (p < 0 || p >= static_cast<std::ptrdiff_t>(bins))
                    continue;
                const double t = total[static_cast<std::size_t>(p)] - kStepCost * std::abs(d);
                if (t > best) {
                    best = t;
                    step = d;
                }
            }
            next[b] = best + score(f, b);
            from[f * bins + b] = static_cast<std::int8_t>(step);
        }
        std::swap(total, next);
    }
    std::vector<std::size_t> path(frames);
    path[frames - 1] =
        static_cast<std::size_t>(std::max_element(total.begin(), total.end()) - total.begin());
    for (std::size_t f = frames - 1; f > 0; --f)
        path[f - 1] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(path[f]) +
                                               from[f * bins + path[f]]);
    return path;
}

// The pitch that half the weight of frames `first` to `last` lies below.
double weightedMedian(const std::vector<double>& hz, const std::vector<double>& weight,
                      std::ptrdiff_t first, std::ptrdiff_t last, double totalWeight) {
    std::vector<std::pair<double, double>> pairs;
    for (std::ptrdiff_t g = first; g <= last; ++g)
        if (weight[static_cast<std::size_t>(g)] > 0)
            pairs.emplace_back(hz[static_cast<std::size_t>(g)],
                               weight[static_cast<std::size_t>(g)]);
    std::sort(pairs.begin(), pairs.end());
    double below = 0;
    for (const auto& [h, w] : pairs) {
        below += w;
        if (below >= totalWeight / 2)
            return h;
    }
    return pairs.back().first;
}

// The pitch of each frame on the path: the peak placed between bins by a parabola through
// the logarithms of its power and its neighbours', then fitted by a line over the clear
// frames around (the others take the pitch of the nearest fitted ones).
std::optional<ToneTrack> trackOf(const Spectra& spectra, const std::vector<std::size_t>& path,
                                 std::size_t firstBin, double binHz, double hopSeconds) {
    const std::size_t frames = path.size();
    std::vector<double> hz(frames);
    std::vector<double> weight(frames, 0.0);
    std::size_t clear = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t b = path[f];
        const double a = spectra.logPower(f, b - 1);
        const double m = spectra.logPower(f, b);
        const double c = spectra.logPower(f, b + 1);
        const double denominator = a - 2 * m + c;
        const double offset = denominator < 0 ? 0.5 * (a - c) / denominator : 0.0;
        hz[f] = (static_cast<double>(firstBin + b - 1) + std::clamp(offset, -0.5, 0.5)) * binHz;
        const double s = spectra.score(f, b);
        if (s >= kClearScore) {
            weight[f] = s;
            ++clear;
        }
    }
    const double heardShare = static_cast<double>(clear) / static_cast<double>(frames);
    if (clear == 0 || heardShare < kLeastHeardShare)
        return std::nullopt;
    std::vector<double> fitted(frames, std::numeric_limits<double>::quiet_NaN());
    for (std::size_t f = 0; f < frames; ++f) {
        double sw = 0, st = 0, sh = 0, stt = 0, sth = 0;
        const auto centre = static_cast<std::ptrdiff_t>(f);
        const std::ptrdiff_t first = std::max<std::ptrdiff_t>(0, centre - kFitFrames);
        const std::ptrdiff_t last =
            std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(frames) - 1, centre + kFitFrames);
        for (std::ptrdiff_t g = first; g <= last; ++g) {
            const double w = weight[static_cast<std::size_t>(g)];
            const auto t = static_cast<double>(g - centre);
            sw += w;
            st += w * t;
            sh += w * hz[static_cast<std::size_t>(g)];
            stt += w * t * t;
            sth += w * t * hz[static_cast<std::size_t>(g)];
        }
        if (sw == 0)
            continue;
        // The line's value at the frame itself, when its slope stands out of the scatter of
        // the pitches around it; their weighted median otherwise (a steady tone, or too few
        // frames), which frames half filled by a mark do not pull.
        fitted[f] = weightedMedian(hz, weight, first, last, sw);
        const double spread = sw * stt - st * st;
        if (spread > 1e-9 * sw * sw) {
            const double slope = (sw * sth - st * sh) / spread;
            const double at = (sh * stt - st * sth) / spread;
            double residuals = 0;
            double count = 0;
            for (std::ptrdiff_t g = first; g <= last; ++g) {
                const double e =
                    hz[static_cast<std::size_t>(g)] - at - slope * static_cast<double>(g - centre);
                residuals += weight[static_cast<std::size_t>(g)] * e * e;
                count += weight[static_cast<std::size_t>(g)] > 0 ? 1 : 0;
            }
            // Weighted least squares: the slope's variance is the residuals' (over the degrees
            // of freedom) over the weighted spread of the frames.
            const double slopeError = std::sqrt(residuals / std::max(1.0, count - 2) * sw / spread);
            if (std::abs(slope) > kSlopeOverError * slopeError)
                fitted[f] = at;
        }
    }
    // Frames with no clear frame near take the pitch of the nearest fitted one before, or
    // after at the start.
    double carried = std::numeric_limits<double>::quiet_NaN();
    for (const double h : fitted)
        if (!std::isnan(h)) {
            carried = h;
            break;
        }
    for (double& h : fitted) {
        if (std::isnan(h))
            h = carried;
        carried = h;
    }
    return ToneTrack(hopSeconds, std::move(fitted), heardShare);
}

// Whether `path` is a tone of its own rather than the keying clicks of one of `before`: a path
// that is in fact louder than the one before is found first, so a follower is the weaker.
bool standsApart(const Spectra& spectra, const std::vector<std::size_t>& path,
                 const std::vector<std::vector<std::size_t>>& before) {
    const std::size_t frames = path.size();
    for (const auto& other : before) {
        std::size_t clear = 0;
        std::size_t otherClear = 0;
        std::vector<double> below; // where both are clear
        for (std::size_t f = 0; f < frames; ++f) {
            const double mine = spectra.score(f, path[f]);
            const double theirs = spectra.score(f, other[f]);
            otherClear += theirs >= kClearScore ? 1 : 0;
            if (mine < kClearScore)
                continue;
            ++clear;
            if (theirs >= kClearScore)
                below.push_back(theirs - mine);
        }
        const bool keyed =
            static_cast<double>(otherClear) < kClicksShare * static_cast<double>(frames);
        if (keyed && static_cast<double>(below.size()) >= kClicksShare * static_cast<double>(clear))
            return false;
        if (!below.empty()) {
            const auto middle = below.begin() + static_cast<std::ptrdiff_t>(below.size() / 2);
            std::nth_element(below.begin(), middle, below.end());
            if (*middle >= kClicksBelow)
                return false;
        }
    }
    return true;
}

} // namespace

ToneTrack::ToneTrack(double frameSeconds, std::vector<double> hz, double heardShare)
    : frameSeconds_(frameSeconds)
    , hz_(std::move(hz))
    , heardShare_(heardShare) {
    if (hz_.empty())
        return;
    std::vector<double> sorted = hz_;
    std::sort(sorted.begin(), sorted.end());
    median_ = sorted[sorted.size() / 2];
    lowest_ = sorted[sorted.size() / 20];
    highest_ = sorted[sorted.size() - 1 - sorted.size() / 20];
}

double ToneTrack::hzAt(double seconds) const {
    if (hz_.empty())
        return 0;
    // Frame f covers the time around (f + 0.5) frames.
    const double at = std::max(0.0, seconds / frameSeconds_ - 0.5);
    const auto f = static_cast<std::size_t>(at);
    if (f + 1 >= hz_.size())
        return hz_.back();
    const double share = at - static_cast<double>(f);
    return hz_[f] + share * (hz_[f + 1] - hz_[f]);
}

std::vector<ToneTrack> toneTracks(SampleSource& source, double lowHz, double highHz,
                                  std::size_t most) {
    const double rate = source.sampleRate();
    std::size_t n = 256;
    while (static_cast<double>(n) < kFrameSeconds * rate)
        n <<= 1;
    const std::size_t hop = std::max(n, static_cast<std::size_t>(std::lround(kHopSeconds * rate)));
    const double binHz = rate / static_cast<double>(n);
    const auto firstBin = static_cast<std::size_t>(std::max(2.0, std::floor(lowHz / binHz)));
    const auto lastBin = std::min(n / 2 - 2, static_cast<std::size_t>(std::ceil(highHz / binHz)));

    source.rewind();
    SpectraBuilder builder(n, firstBin, lastBin);
    std::vector<float> block(4096);
    std::vector<float> frame;
    std::size_t position = 0; // of the next sample within the current hop
    while (const std::size_t count = source.read(block)) {
        for (std::size_t i = 0; i < count; ++i) {
            if (position < n)
                frame.push_back(block[i]);
            if (position + 1 == n) {
                builder.add(frame);
                frame.clear();
            }
            position = position + 1 == hop ? 0 : position + 1;
        }
    }
    // A last frame of at least half its length counts.
    if (frame.size() >= n / 2)
        builder.add(frame);
    const Spectra spectra = builder.finish();
    std::vector<ToneTrack> tracks;
    if (spectra.frames() == 0)
        return tracks;
    std::vector<std::vector<std::size_t>> paths;
    const auto apartBins = static_cast<std::size_t>(std::ceil(kApartHz / binHz));
    while (tracks.size() < most) {
        std::vector<std::size_t> path = bestPath(spectra, paths, apartBins);
        std::optional<ToneTrack> track =
            trackOf(spectra, path, firstBin, binHz, static_cast<double>(hop) / rate);
        if (!track || !standsApart(spectra, path, paths))
            break;
        paths.push_back(std::move(path));
        tracks.push_back(std::move(*track));
    }
    return tracks;
}

} // namespace talvirance
