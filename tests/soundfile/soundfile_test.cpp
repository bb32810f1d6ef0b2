/*
 * Sends a Morse message through real audio formats and checks that it can still be read by ear.
 * The message is coded and synthesised as a WAV, unpacked to samples, then written again by
 * libsndfile in each format of a table. Each resulting file is opened once by path and once from
 * its bytes, and the text heard must equal what the decoder gives for the code itself. That
 * comparison allows for whatever the code does not preserve of the original spelling.
 */
#include "engine/coding/pipelines.h"
#include "engine/reading/decoding.h"
#include "engine/sound/listening.h"
#include "engine/sound/wav.h"
#include "soundfile/soundfile.h"
#include "tests/support/recording.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace talvirance {
namespace {

const char* const kMessage = "Rendez-vous au vieux chene a la nuit.";

const CodeTables& tables() {
    static const CodeTables built = CodeTables::built();
    return built;
}

std::string expected() {
    std::string text = DecodeMorse(tables(), ValiderMorse(tables(), kMessage, {}).text, {}).text;
    // Relies on the message ending with a full stop that decodes to one character.
    text.pop_back(); // the full stop: the silence at the end of a recording ends nothing
    return text;
}

std::vector<float> samplesOf(const std::string& wav) {
    std::istringstream in(wav);
    WavReader reader(in);
    std::vector<float> samples(reader.format().frames);
    std::size_t got = 0;
    // Each read continues where the last stopped, until one returns nothing; a single read need
    // not fill the buffer.
    while (const std::size_t n = reader.read(std::span(samples).subspan(got)))
        got += n;
    return samples;
}

// The recording written by libsndfile as `format`, in `channels` channels, to a file.
std::filesystem::path written(int format, int channels, int rate, const std::string& name) {
    const std::vector<float> mono = samplesOf(testing::recording(
        tables(), kMessage, {.wordsPerMinute = 18, .sampleRate = rate, .snrDb = 20}));
    std::vector<float> frames;
    // Channels are interleaved, so each sample is repeated once per channel: a, b in stereo
    // becomes a, a, b, b.
    for (const float s : mono)
        frames.insert(frames.end(), static_cast<std::size_t>(channels), s);
    // The process number keeps test runs going on at the same time from overwriting each other's
    // files.
    const auto path = std::filesystem::temp_directory_path() /
                      ("talvirance_soundfile_" + std::to_string(::getpid()) + "_" + name);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << name << ": " << sf_strerror(nullptr);
    if (file) {
        // This call counts frames, not single values, hence the mono length even in stereo.
        sf_writef_float(file, frames.data(), static_cast<sf_count_t>(mono.size()));
        // Closing completes the file, so it must come before anything reads it.
        sf_close(file);
    }
    return path;
}

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Ecoute heard(SampleSource& source) {
    EcouteResult result = Ecouter(tables(), source);
    EXPECT_EQ(result.error, "");
    // After a failed listening, an empty result lets the test go on to the next format instead of
    // throwing.
    return result.ecoute.value_or(Ecoute{});
}

TEST(OpenRecording, ReadsTheFormatsPeopleHave) {
    const struct {
        const char* name;
        int format;
        int channels;
        int rate;
    } cases[] = {
        {"wav8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000},
        {"wav24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 44100},
        {"wav32.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 22050},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000},
        {"son.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 22050},
        {"son.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050},
        {"message.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 1, 16000},
        {"son.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 22050},
    };
    for (const auto& c : cases) {
        const auto path = written(c.format, c.channels, c.rate, c.name);
        const std::unique_ptr<SampleSource> file = openRecording(path);
        EXPECT_EQ(heard(*file).decoded.text, expected()) << c.name;
        // The same bytes on standard input.
        const std::unique_ptr<SampleSource> piped = recordingOfBytes(bytesOf(path));
        // Listening uses up a source, so the second pass gets a new one.
        EXPECT_EQ(heard(*piped).decoded.text, expected()) << c.name;
        std::filesystem::remove(path);
    }
}

} // namespace
} // namespace talvirance
