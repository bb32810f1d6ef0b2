#include "engine/sound/spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

namespace talvirance {

namespace {

// Frames of about a quarter of a second: a few hertz between bins, enough to place the peak
// once it is interpolated.
constexpr double kFrameSeconds = 0.25;
// At most about this many frames are transformed, spread evenly over the recording: a minute
// of it is plenty to find a steady tone.
constexpr std::uint64_t kFramesTransformed = 240;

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

} // namespace

double strongestTone(WavReader& reader, double lowHz, double highHz) {
    const double rate = reader.format().sampleRate;
    std::size_t n = 1;
    while (static_cast<double>(n) < kFrameSeconds * rate)
        n <<= 1;
    const double binHz = rate / static_cast<double>(n);
    const auto firstBin = static_cast<std::size_t>(std::max(1.0, std::floor(lowHz / binHz)));
    const auto lastBin = std::min(n / 2 - 1, static_cast<std::size_t>(std::ceil(highHz / binHz)));

    std::vector<double> window(n);
    for (std::size_t i = 0; i < n; ++i)
        window[i] =
            0.5 *
            (1 - std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n)));
    std::vector<float> samples(n);
    std::vector<std::complex<double>> frame(n);
    std::vector<double> power(lastBin + 2, 0.0);
    const Fft fft(n);
    const std::uint64_t frames = reader.format().frames / n + 1;
    const std::uint64_t everyFrame = (frames + kFramesTransformed - 1) / kFramesTransformed;
    for (std::uint64_t index = 0;; ++index) {
        std::size_t got = 0;
        while (got < n) {
            const std::size_t count = reader.read(std::span(samples).subspan(got));
            if (count == 0)
                break;
            got += count;
        }
        if (got == 0)
            break;
        if (index % everyFrame != 0 && got == n)
            continue;
        for (std::size_t i = 0; i < n; ++i)
            frame[i] = i < got ? samples[i] * window[i] : 0.0;
        fft.transform(frame);
        for (std::size_t k = firstBin - 1; k <= lastBin + 1; ++k)
            power[k] += std::norm(frame[k]);
        if (got < n)
            break;
    }
    std::size_t peak = firstBin;
    for (std::size_t k = firstBin; k <= lastBin; ++k)
        if (power[k] > power[peak])
            peak = k;
    // A parabola through the logarithms of the peak and its neighbours.
    const double a = std::log(power[peak - 1] + 1e-30);
    const double b = std::log(power[peak] + 1e-30);
    const double c = std::log(power[peak + 1] + 1e-30);
    const double denominator = a - 2 * b + c;
    const double offset = denominator < 0 ? 0.5 * (a - c) / denominator : 0.0;
    return (static_cast<double>(peak) + std::clamp(offset, -0.5, 0.5)) * binHz;
}

} // namespace talvirance
