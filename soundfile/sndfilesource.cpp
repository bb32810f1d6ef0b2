// Recordings read through libsndfile, from a stream so that any file name opens (Windows' wide
// names included) and standard input reads the same way.

#include "engine/sound/wav.h"
#include "engine/sound/wavsource.h"
#include "soundfile/formats.h"
#include "soundfile/streamsource.h"
#include "soundfile/unreadable.h"

#include <algorithm>
#include <optional>
#include <sndfile.h>
#include <vector>

namespace talvirance {

const char* const kFormatsRead = "WAV, FLAC, Ogg Vorbis, Opus, MP3";
const char* const kRecordingPatterns = "*.wav *.flac *.ogg *.oga *.opus *.mp3";

// The match is exact, case and punctuation included: "Ogg (Vorbis ou Opus)" passes, a plain "Ogg"
// does not.
bool formatIsRead(const std::string& format) {
    for (const char* read : {"WAV", "FLAC", "Ogg (Vorbis ou Opus)", "MP3"})
        if (format == read)
            return true;
    return false;
}

namespace {

// libsndfile's virtual input over a stream that can seek.
sf_count_t streamLength(void* data) {
    auto& in = *static_cast<std::istream*>(data);
    // A read that ran into the end leaves the stream failed, and then tellg gives -1 and seekg
    // does nothing; the flags are cleared first here, in streamSeek and in streamTell. The
    // position is put back before returning, as libsndfile goes on reading from where it was.
    in.clear();
    const std::streampos at = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(at);
    return end;
}

sf_count_t streamSeek(sf_count_t offset, int whence, void* data) {
    auto& in = *static_cast<std::istream*>(data);
    in.clear();
    in.seekg(offset, whence == SEEK_SET   ? std::ios::beg
                     : whence == SEEK_CUR ? std::ios::cur
                                          : std::ios::end);
    return in ? static_cast<sf_count_t>(in.tellg()) : -1;
}

sf_count_t streamRead(void* buffer, sf_count_t count, void* data) {
    auto& in = *static_cast<std::istream*>(data);
    // A read past the end gives fewer bytes than count, or 0, which is how libsndfile learns of
    // the end.
    in.read(static_cast<char*>(buffer), count);
    return in.gcount();
}

// Fills the write slot of the table; the stream is only opened with SFM_READ.
sf_count_t noWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t streamTell(void* data) {
    auto& in = *static_cast<std::istream*>(data);
    in.clear();
    return in.tellg();
}

SF_VIRTUAL_IO kStreamIo = {streamLength, streamSeek, streamRead, noWrite, streamTell};

// Exactly one of two readers serves a recording that opened: wav_ when set, else file_. Each
// public method asks wav_ first, and error_ once set stays set, which stops read and rewind on the
// libsndfile side.
class SndfileSource : public SampleSource {
public:
    explicit SndfileSource(std::unique_ptr<std::istream> in)
        : in_(std::move(in)) {
        const std::string start = startOfStream(*in_);
        if (start.empty()) {
            error_ = kEmptyRecording;
            return;
        }
        const std::string format = formatOfStart(start);
        // The WAV files of the engine's own reader (8 or 16 bits, mono or stereo) are read by
        // it, which says precisely what is wrong with a broken one, a cut one included.
        if (format == "WAV") {
            wav_.emplace(*in_);
            const WavFormat& wav = wav_->format();
            // A 16-bit stereo file with an error stays here and keeps its message; a 24-bit one,
            // or a 16-bit one with six channels, goes on to libsndfile if the engine's reader
            // reports an error.
            if (wav_->error().empty() ||
                ((wav.bitsPerSample == 8 || wav.bitsPerSample == 16) && wav.channels <= 2)) {
                error_ = wav_->error();
                return;
            }
            wav_.reset();
            // The first reader has moved the stream and may have left it failed; libsndfile must
            // start from the first byte.
            in_->clear();
            in_->seekg(0);
        }
        // libsndfile keeps the bare pointer to the stream for its callbacks, so in_ must outlive
        // file_: the destructor's body closes file_ before the members are destroyed.
        file_ = sf_open_virtual(&kStreamIo, SFM_READ, &info_, in_.get());
        if (!file_) {
            error_ = unreadableRecording(format, {});
            return;
        }
        // A refusal from here on leaves file_ open, with error_ keeping read from using it.
        if (info_.samplerate < kMinReadRate || info_.samplerate > kMaxReadRate)
            error_ = "La fréquence d'échantillonnage de l'enregistrement (" +
                     std::to_string(info_.samplerate) + " Hz) n'est pas prise en charge (de " +
                     std::to_string(kMinReadRate) + " à " + std::to_string(kMaxReadRate) + " Hz).";
        else if (info_.channels < 1)
            error_ = "L'enregistrement n'a aucun canal.";
        else if (info_.frames == 0)
            error_ = "L'enregistrement ne contient aucun son.";
    }

    ~SndfileSource() override {
        if (file_)
            sf_close(file_);
    }

    int sampleRate() const override { return wav_ ? wav_->sampleRate() : info_.samplerate; }

    std::size_t read(std::span<float> mono) override {
        if (wav_)
            return wav_->read(mono);
        if (!error_.empty() || !file_)
            return 0;
        const auto channels = static_cast<std::size_t>(info_.channels);
        // libsndfile counts in frames, one sample per channel: 1000 mono samples asked of a stereo
        // file need room for 2000 floats.
        interleaved_.resize(mono.size() * channels);
        const sf_count_t got =
            sf_readf_float(file_, interleaved_.data(), static_cast<sf_count_t>(mono.size()));
        // The error is looked up only when no frame came, so what was decoded before the damage is
        // handed out first. Without an error, 0 is the plain end.
        if (got <= 0) {
            if (sf_error(file_) != SF_ERR_NO_ERROR)
                error_ = "L'enregistrement est abîmé : sa lecture s'arrête avant sa fin.";
            return 0;
        }
        const float scale = 1.0f / static_cast<float>(channels);
        for (std::size_t f = 0; f < static_cast<std::size_t>(got); ++f) {
            float sum = 0;
            for (std::size_t c = 0; c < channels; ++c)
                sum += interleaved_[f * channels + c];
            // Stereo samples 0.5 and -0.1 give 0.2. Lossy decoders can overshoot full scale, hence
            // the clamp.
            mono[f] = std::clamp(sum * scale, -1.0f, 1.0f);
        }
        return static_cast<std::size_t>(got);
    }

    void rewind() override {
        if (wav_)
            return wav_->rewind();
        // A recording already in error is left alone, so its first message is not replaced.
        if (error_.empty() && file_ && sf_seek(file_, 0, SEEK_SET) < 0)
            error_ = "L'enregistrement ne peut pas être relu depuis son début.";
    }

    std::string error() const override { return wav_ ? wav_->error() : error_; }

private:
    std::unique_ptr<std::istream> in_;
    std::optional<WavSource> wav_;
    SF_INFO info_{};
    SNDFILE* file_ = nullptr;
    std::string error_;
    std::vector<float> interleaved_;
};

} // namespace

std::unique_ptr<SampleSource> recordingOfStream(std::unique_ptr<std::istream> in) {
    return std::make_unique<SndfileSource>(std::move(in));
}

} // namespace talvirance
