#pragma once

// Where the recogniser takes its sound from: a WAV file here, any format a decoding library
// reads elsewhere (soundfile/), the same way.

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace talvirance {

class SampleSource {
public:
    virtual ~SampleSource() = default;

    virtual int sampleRate() const = 0;
    // The next samples, the channels averaged, in -1..1; 0 at the end, or on a fault that
    // error() then tells.
    virtual std::size_t read(std::span<float> mono) = 0;
    // Back to the first sample: the recogniser reads its sound more than once.
    virtual void rewind() = 0;
    // Empty while the sound reads well; the reason in French otherwise.
    virtual std::string error() const = 0;
};

// Samples held in memory: what a microphone has given so far.
class SamplesInMemory : public SampleSource {
public:
    SamplesInMemory(std::vector<float> samples, int sampleRate)
        : samples_(std::move(samples))
        , rate_(sampleRate) {}

    int sampleRate() const override { return rate_; }
    std::size_t read(std::span<float> mono) override {
        const std::size_t count = std::min(mono.size(), samples_.size() - next_);
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(next_), count, mono.begin());
        next_ += count;
        return count;
    }
    void rewind() override { next_ = 0; }
    std::string error() const override { return {}; }

private:
    std::vector<float> samples_;
    int rate_;
    std::size_t next_ = 0;
};

} // namespace talvirance
