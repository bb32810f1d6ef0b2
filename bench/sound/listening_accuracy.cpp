// The share of letters the recogniser reads right: against the signal-to-noise ratio (in a
// 500 Hz band) at 15 and 25 words per minute, then in the cases recordings of real games
// give (level drops and fades, noise before the Morse, whistles, pitch drift, a steady hum
// beside the Morse), on French sentences sent five at a time with seeded white noise; and
// how many letters come out of recordings with no Morse at all. A case gives the unknown groups
// read as well: a stretch too weak to read gives some, and they count as letters wrong.
// `listening_accuracy PHRASES [MESSAGES [CASE]]`, CASE a part of the names of the cases to run
// alone.

#include "engine/coding/pipelines.h"
#include "engine/reading/decoding.h"
#include "engine/sound/listening.h"
#include "tests/support/recording.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace talvirance;
using testing::RecordingOptions;

// The sentence file holds one sentence a line, so five of its lines joined make one message.
constexpr int kSentencesPerMessage = 5;
const int kSpeeds[] = {15, 25};
// These are the rows of the first table; with the two speeds, each ratio is scored twice, over the
// same messages.
const double kRatios[] = {20, 15, 10, 5, 3, 0, -3, -5};

// `name` is both the label printed in the results and the text that the CASE argument is searched
// in, so renaming a case changes what selects it.
struct Case {
    const char* name;
    RecordingOptions options;
};

// 15 wpm and 700 Hz unless said.
const Case kCases[] = {
    {"second half 5 dB weaker", {.wordsPerMinute = 15, .dropDb = 5}},
    {"a copy, then 100 s 10 dB weaker", {.wordsPerMinute = 15, .snrDb = 30, .weakerCopies = 3}},
    {"drop of 6 dB, 20 dB SNR", {.wordsPerMinute = 15, .snrDb = 20, .dropDb = 6}},
    {"drop of 10 dB, 20 dB SNR", {.wordsPerMinute = 15, .snrDb = 20, .dropDb = 10}},
    {"fading 10 dB / 2 s", {.wordsPerMinute = 15, .snrDb = 30, .fadingDb = 10, .fadingSeconds = 2}},
    {"fading 20 dB / 5 s", {.wordsPerMinute = 15, .snrDb = 30, .fadingDb = 20, .fadingSeconds = 5}},
    {"fading 20 dB / 2 s", {.wordsPerMinute = 15, .snrDb = 30, .fadingDb = 20, .fadingSeconds = 2}},
    {"8 s of noise first, 20 dB", {.wordsPerMinute = 15, .snrDb = 20, .leadSeconds = 8}},
    {"30 s of noise first, 20 dB", {.wordsPerMinute = 15, .snrDb = 20, .leadSeconds = 30}},
    {"whistle 1500 Hz, 6 dB", {.wordsPerMinute = 15, .toneHz = 1500, .snrDb = 6}},
    {"whistle 3000 Hz, 6 dB", {.wordsPerMinute = 15, .toneHz = 3000, .snrDb = 6}},
    {"whistle 4000 Hz, 6 dB", {.wordsPerMinute = 15, .toneHz = 4000, .snrDb = 6}},
    {"drift 600 -> 800 Hz, 20 dB",
     {.wordsPerMinute = 15, .toneHz = 600, .snrDb = 20, .toneEndHz = 800}},
    {"drift 500 -> 900 Hz, 20 dB",
     {.wordsPerMinute = 15, .toneHz = 500, .snrDb = 20, .toneEndHz = 900}},
    {"hum 1200 Hz 6 dB above, 20 dB",
     {.wordsPerMinute = 15, .snrDb = 20, .humHz = 1200, .humDb = 6}},
    {"6 s 20 dB weaker, 20 dB SNR",
     {.wordsPerMinute = 15, .snrDb = 20, .stretchDb = 20, .stretchSeconds = 6}},
    {"6 s 30 dB weaker, 20 dB SNR",
     {.wordsPerMinute = 15, .snrDb = 20, .stretchDb = 30, .stretchSeconds = 6}},
    {"noise 15 dB louder from the middle, 30 -> 15 dB SNR",
     {.wordsPerMinute = 15, .snrDb = 30, .noiseRiseDb = 15}},
    {"noise 20 dB louder from the middle, 25 -> 5 dB SNR",
     {.wordsPerMinute = 15, .snrDb = 25, .noiseRiseDb = 20}},
    {"25 wpm, 0 dB", {.wordsPerMinute = 25, .snrDb = 0}},
    {"15 wpm, -3 dB", {.wordsPerMinute = 15, .snrDb = -3}},
};

// These give no `snrDb`: main sets it, along with the seed, before each recording. They are sent
// with an empty message, so any letter read from them is an invention.
const Case kNoMorse[] = {
    {"white noise, 60 s", {.leadSeconds = 60}},
    {"hum 100 Hz in noise, 60 s", {.leadSeconds = 60, .humHz = 100, .humDb = 10}},
    {"whistle 1000 Hz in noise, 60 s", {.leadSeconds = 60, .humHz = 1000}},
    {"pink noise, 60 s", {.noiseColour = RecordingOptions::Colour::Pink, .leadSeconds = 60}},
    {"brown noise, 60 s", {.noiseColour = RecordingOptions::Colour::Brown, .leadSeconds = 60}},
};

// Groups the lines of the file, in order, into at most `count` messages. A last group of fewer
// than five lines is dropped, so that messages keep the same number of sentences: 12 lines give
// two messages, and the last two lines are left out.
std::vector<std::string> messagesOf(const char* path, std::size_t count) {
    std::ifstream in(path);
    std::vector<std::string> messages;
    std::string line;
    std::string message;
    int sentences = 0;
    // The size is tested before the read, so no line is taken from the file once enough messages
    // are held.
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

// Digits count as letters here. The cast is needed because std::isalnum is undefined for a
// negative char, which a byte of an accented character can be.
std::size_t lettersIn(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text)
        count += std::isalnum(static_cast<unsigned char>(c)) ? 1 : 0;
    return count;
}

// `shareRight` is a fraction, multiplied by 100 only when printed. `unknownGroups` is a plain
// total over the messages, not a share.
struct Score {
    double shareRight;
    std::size_t unknownGroups;
};

// The share of letters read right over all the messages, sent as `options` say, and the
// unknown groups read.
Score scoreOf(const CodeTables& tables, const std::vector<std::string>& messages,
              RecordingOptions options) {
    std::size_t unknownGroups = 0;
    double right = 0;
    double letters = 0;
    // The seeds start again from 1 at each call, so the first message has seed 1 in every case,
    // the second seed 2, and so on. Runs can be repeated, and two cases differ by their options
    // rather than by their seeds.
    std::uint32_t seed = 1;
    for (const std::string& message : messages) {
        // The expected text is the message coded and then decoded, not the message itself:
        // whatever the coding drops or changes would otherwise count as misheard.
        const std::string code = ValiderMorse(tables, message, {}).text;
        std::string expected;
        // The bound is inclusive because the first copy is not among the weaker ones:
        // `weakerCopies` at 3 expects the text four times, and at 0 once.
        for (int copy = 0; copy <= options.weakerCopies; ++copy)
            expected += DecodeMorse(tables, code, {}).text;
        options.seed = seed++;
        std::istringstream wav(testing::recording(tables, message, options));
        const EcouteResult heard = Ecouter(tables, wav);
        // A recording that gives no result scores 0, but its letters still join the total below,
        // so it lowers the share instead of being skipped.
        const double share =
            heard.ecoute ? testing::lettersRight(expected, heard.ecoute->decoded.text) : 0;
        unknownGroups += heard.ecoute ? heard.ecoute->decoded.unknownCount : 0;
        const auto count = static_cast<double>(lettersIn(expected));
        // Each message weighs by its letters: half of 200 right and all of 100 right give 200 /
        // 300, or 66.7 %, where the mean of the two shares would be 75 %.
        right += share * count;
        letters += count;
    }
    return {right / letters, unknownGroups};
}

// Prints one row separated by tabs, in the order of the header that main prints. It is flushed at
// once so that a long run shows each result as it comes, even when the output goes to a file or a
// pipe.
void printCase(const CodeTables& tables, const std::vector<std::string>& messages, const Case& c) {
    const Score score = scoreOf(tables, messages, c.options);
    std::printf("%s\t%.1f %%\t%zu\n", c.name, 100 * score.shareRight, score.unknownGroups);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage : listening_accuracy PHRASES [MESSAGES [CAS]]\n");
        return 2;
    }
    const CodeTables tables = CodeTables::built();
    // The default of 8 messages uses the first 40 lines of the file.
    const auto messages = messagesOf(argv[1], argc > 2 ? std::stoul(argv[2]) : 8);
    // Arguments go by position, so MESSAGES must be given to name a case. The search is for an
    // exact part of the name, capitals included: "drift" runs the two drift cases. Only kCases is
    // searched, and neither the headers nor the other tables are printed; a name that matches
    // nothing prints nothing and still returns 0.
    if (argc > 3) {
        for (const Case& c : kCases)
            if (std::string_view(c.name).find(argv[3]) != std::string_view::npos)
                printCase(tables, messages, c);
        return 0;
    }
    std::printf("SNR (dB, 500 Hz)");
    for (const int wpm : kSpeeds)
        std::printf("\t%d wpm", wpm);
    std::printf("\n");
    for (const double snr : kRatios) {
        // The sign is always printed, so 0 dB appears as "+0". One column per speed follows, in
        // the order of the header.
        std::printf("%+.0f", snr);
        for (const int wpm : kSpeeds)
            std::printf(
                "\t%.1f %%",
                100 * scoreOf(tables, messages, {.wordsPerMinute = wpm, .snrDb = snr}).shareRight);
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("\ncase\tletters right\tunknown groups\n");
    for (const Case& c : kCases)
        printCase(tables, messages, c);
    std::printf("\nno Morse\tletters\tno Morse heard\n");
    for (const Case& c : kNoMorse) {
        std::size_t letters = 0;
        int silent = 0;
        // Four seeds give four different noises for each case, so that one lucky recording does
        // not decide the result.
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            RecordingOptions options = c.options;
            options.snrDb = 0;
            options.seed = seed;
            std::istringstream wav(testing::recording(tables, "", options));
            const EcouteResult heard = Ecouter(tables, wav);
            // No result at all and a result without a letter or digit are treated alike: both
            // count as silence.
            const std::size_t count = heard.ecoute ? lettersIn(heard.ecoute->decoded.text) : 0;
            letters += count;
            silent += count == 0 ? 1 : 0;
        }
        // The letters are summed over the four recordings: counts of 0, 0, 3 and 0 print 3, then
        // "3 / 4".
        std::printf("%s\t%zu\t%d / 4\n", c.name, letters, silent);
        std::fflush(stdout);
    }
}
