// Without a decoding library: WAV files through the engine's own reader, and for the other
// formats what they are and how to convert them.

#include "engine/sound/wavsource.h"
#include "soundfile/formats.h"
#include "soundfile/streamsource.h"

#include <optional>

namespace talvirance {

const char* const kFormatsRead = "WAV de 8 ou 16 bits";
const char* const kRecordingPatterns = "*.wav";

bool formatIsRead(const std::string& format) {
    for (const char* read : {"WAV"})
        if (format == read)
            return true;
    return false;
}

namespace {

class WavOnlySource : public SampleSource {
public:
    explicit WavOnlySource(std::unique_ptr<std::istream> in)
        : in_(std::move(in)) {
        const std::string start = startOfStream(*in_);
        empty_ = start.empty();
        format_ = formatOfStart(start);
        wav_.emplace(*in_);
    }

    int sampleRate() const override { return wav_->sampleRate(); }
    std::size_t read(std::span<float> mono) override { return wav_->read(mono); }
    void rewind() override { wav_->rewind(); }
    std::string error() const override {
        std::string error = wav_->error();
        // Said as the decoding library's build says it.
        if (!error.empty() && empty_)
            return kEmptyRecording;
        if (!error.empty() && format_ != "WAV" && wav_->sampleRate() == 0)
            return unreadableRecording(format_, {});
        return error;
    }

private:
    std::unique_ptr<std::istream> in_;
    std::string format_;
    bool empty_ = false;
    std::optional<WavSource> wav_;
};

} // namespace

std::unique_ptr<SampleSource> recordingOfStream(std::unique_ptr<std::istream> in) {
    return std::make_unique<WavOnlySource>(std::move(in));
}

} // namespace talvirance
