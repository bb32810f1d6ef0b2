#pragma once

// Where the recogniser takes its sound from: a WAV file here, any format a decoding library
// reads elsewhere (soundfile/), the same way.

#include <cstddef>
#include <span>
#include <string>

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

} // namespace talvirance
