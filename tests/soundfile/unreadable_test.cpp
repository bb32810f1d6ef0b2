// What every build says of a recording it cannot read, whatever decodes its sound (libsndfile,
// Windows' own decoders, or the engine's WAV reader alone).
#include "engine/sound/listening.h"
#include "soundfile/formats.h"
#include "soundfile/soundfile.h"
#include "tests/support/recording.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talvirance {
namespace {

const CodeTables& tables() {
    static const CodeTables built = CodeTables::built();
    return built;
}

TEST(OpenRecording, SaysWhatItCannotReadAndHowToConvert) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> said; // parts of the message
    } cases[] = {
        {"phone recording",
         std::string("\0\0\0\x1c"
                     "ftypM4A \0\0\0\0isomM4A mp42",
                     28) +
             std::string(400, 'x'),
         {"M4A/AAC", "Convertissez-le en WAV", "ffmpeg -i"}},
#ifndef _WIN32 // Windows may have a decoder for it (wine has, through GStreamer)
        {"voice memo", "#!AMR\n" + std::string(400, '\x3c'), {"AMR", "ffmpeg -i"}},
#endif
        // A format the build reads is broken, not unknown, whatever decodes it.
        {"cut FLAC",
         "fLaC" + std::string(40, '\0'),
         {"FLAC", formatIsRead("FLAC") ? "abîmé ou coupé" : "que le programme ne lit pas"}},
        {"text", "Bonjour, ceci n'est pas un son.", {"n'est pas un son", "Formats lus"}},
        {"empty", "", {"vide"}},
        {"WAV cut in its header", testing::recording(tables(), "E", {}).substr(0, 30), {"WAV"}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<SampleSource> source = recordingOfBytes(c.bytes);
        const EcouteResult result = Ecouter(tables(), *source);
        EXPECT_FALSE(result.ecoute) << c.name;
        for (const std::string& part : c.said)
            EXPECT_NE(result.error.find(part), std::string::npos) << c.name << ": " << result.error;
    }
    EXPECT_NE(openRecording("/nonexistent/son.wav")->error(), "");
}

} // namespace
} // namespace talvirance
