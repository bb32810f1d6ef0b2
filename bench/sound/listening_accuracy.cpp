// The share of letters the recogniser reads right against the signal-to-noise ratio (in a
// 500 Hz band), at 15 and 25 words per minute, on French sentences sent five at a time with
// seeded white noise. Prints one line per ratio; `listening_accuracy PHRASES [MESSAGES]`.

#include "engine/coding/pipelines.h"
#include "engine/reading/decoding.h"
#include "engine/sound/listening.h"
#include "tests/support/recording.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace talvirance;

constexpr int kSentencesPerMessage = 5;
const int kSpeeds[] = {15, 25};
const double kRatios[] = {20, 15, 10, 5, 3, 0, -3, -5};

std::vector<std::string> messagesOf(const char* path, std::size_t count) {
    std::ifstream in(path);
    std::vector<std::string> messages;
    std::string line;
    std::string message;
    int sentences = 0;
    while (messages.size() < count && std::getline(in, line)) {
        message += line + "\n";
        if (++sentences == kSentencesPerMessage) {
            messages.push_back(message);
            message.clear();
            sentences = 0;
        }
    }
    return messages;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage : listening_accuracy PHRASES [MESSAGES]\n");
        return 2;
    }
    const CodeTables tables = CodeTables::built();
    const auto messages = messagesOf(argv[1], argc > 2 ? std::stoul(argv[2]) : 8);
    std::printf("SNR (dB, 500 Hz)");
    for (const int wpm : kSpeeds)
        std::printf("\t%d wpm", wpm);
    std::printf("\n");
    for (const double snr : kRatios) {
        std::printf("%+.0f", snr);
        for (const int wpm : kSpeeds) {
            double right = 0;
            double letters = 0;
            std::uint32_t seed = 1;
            for (const std::string& message : messages) {
                const std::string code = ValiderMorse(tables, message, {}).text;
                const std::string expected = DecodeMorse(tables, code, {}).text;
                testing::RecordingOptions options;
                options.wordsPerMinute = wpm;
                options.snrDb = snr;
                options.seed = seed++;
                std::istringstream wav(testing::recording(tables, message, options));
                const EcouteResult heard = Ecouter(tables, wav);
                const double share =
                    heard.ecoute ? testing::lettersRight(expected, heard.ecoute->decoded.text) : 0;
                std::size_t count = 0;
                for (const char c : expected)
                    count += std::isalnum(static_cast<unsigned char>(c)) ? 1 : 0;
                right += share * static_cast<double>(count);
                letters += static_cast<double>(count);
            }
            std::printf("\t%.1f %%", 100 * right / letters);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}
