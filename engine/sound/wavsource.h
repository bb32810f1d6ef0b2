#pragma once

#include "engine/sound/samples.h"
#include "engine/sound/wav.h"

#include <istream>

namespace talvirance {

// A WAV file, read by WavReader, as samples for the recogniser.
class WavSource : public SampleSource {
public:
    // `in` must seek and outlive the source.
    explicit WavSource(std::istream& in)
        : reader_(in) {}

    int sampleRate() const override { return reader_.format().sampleRate; }
    std::size_t read(std::span<float> mono) override { return reader_.read(mono); }
    void rewind() override { reader_.rewind(); }
    std::string error() const override { return reader_.error(); }
    // What the header says, as far as it was read.
    const WavFormat& format() const { return reader_.format(); }

private:
    WavReader reader_;
};

} // namespace talvirance
