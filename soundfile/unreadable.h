#pragma once

#include "engine/sound/samples.h"

#include <string>

namespace talvirance {

// A recording that cannot be read: it only says why.
class UnreadableSource : public SampleSource {
public:
    explicit UnreadableSource(std::string error)
        : error_(std::move(error)) {}

    int sampleRate() const override { return 0; }
    std::size_t read(std::span<float>) override { return 0; }
    void rewind() override {}
    std::string error() const override { return error_; }

private:
    std::string error_;
};

} // namespace talvirance
