#pragma once

// WAV files: the sound of a ToneGenerator written as 16-bit mono PCM, and PCM files of 8 or 16
// bits, mono or stereo, read back as mono samples, with the reason in French when a file
// cannot be read.

#include "engine/sound/generator.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace talvirance {

// The most 16-bit mono samples a WAV file holds, its sizes being 32-bit.
inline constexpr std::uint64_t kMaxWavSamples = (0xFFFFFFFFull - 36) / 2;

// Why a sound of more than kMaxWavSamples samples is not written.
inline constexpr std::string_view kWavTooLong =
    "Le son est trop long pour un fichier WAV (plus de 4 Go).";

// The 44-byte header of a 16-bit mono PCM file of `samples` samples.
std::string wavHeader(int sampleRate, std::uint64_t samples);

// `samples` as the data of such a file, in `bytes` (at least twice as many bytes): a view of
// its start.
std::string_view littleEndianSamples(std::span<const std::int16_t> samples, std::string& bytes);

// Writes the sound of `generator`, from its start, as a WAV file to `out` in blocks of a few
// kilobytes. Gives the reason when the sound is too long for a WAV file; nothing is written
// then.
std::optional<std::string> writeWav(ToneGenerator& generator,
                                    const std::function<void(std::string_view)>& out);

// Rates a recording may have.
inline constexpr int kMinReadRate = 4000;
inline constexpr int kMaxReadRate = 192000;

struct WavFormat {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::uint64_t frames = 0;
};

class WavReader {
public:
    // Reads the header from `in`, a stream that can seek (a file, not a pipe), which must
    // outlive the reader.
    explicit WavReader(std::istream& in);

    // Empty while the file reads well; the reason otherwise, and then read() gives nothing.
    const std::string& error() const { return error_; }
    const WavFormat& format() const { return format_; }

    // The next frames, the channels averaged, as samples in -1..1; 0 at the end of the
    // data, or when the file turns out to be shorter than its header says (error() then
    // says so).
    std::size_t read(std::span<float> mono);
    // Back to the first frame.
    void rewind();

private:
    void readHeader();
    void fail(std::string reason);

    std::istream& in_;
    WavFormat format_;
    std::string error_;
    std::streamoff dataStart_ = 0;
    std::uint64_t framesLeft_ = 0;
    std::string buffer_;
};

} // namespace talvirance
