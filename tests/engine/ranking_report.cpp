// Prints how often the right key of a shift ranks first, by half of the sentence set, length
// band and numbers option. With --failures, also the tuning half's sentences whose key was
// missed (the held-out half stays unseen).

#include "engine/coding/codetables.h"
#include "tests/engine/ranking_accuracy.h"

#include <cstdio>
#include <string_view>

using namespace talvirance;
using namespace talvirance::test;

namespace {

// The rate is a fraction, hence the factor 100. A band without messages prints 0.0 % (0 of 0), as
// rate() doesn't divide by zero.
void printBand(const char* name, const BandFigures& band) {
    std::printf("  %-14s %6.1f %%  (%zu of %zu)\n", name, 100.0 * band.rate(), band.rightFirst,
                band.messages);
}

} // namespace

int main(int argc, char** argv) {
    // Only the first argument is looked at; other values are ignored and the plain report is
    // printed.
    const bool showFailures = argc > 1 && std::string_view(argv[1]) == "--failures";
    const CodeTables tables = CodeTables::built();
    const std::vector<std::string> phrases = readPhrases();
    // The bool from isHeldOut is the index: false goes to 0, the tuning half, and true to 1. The
    // names in `halfNames` must keep that order.
    std::vector<std::string> halves[2];
    for (std::size_t i = 0; i < phrases.size(); ++i)
        halves[isHeldOut(i)].push_back(phrases[i]);
    const char* halfNames[2] = {"tuning half", "held-out half"};
    for (const bool nombres : {false, true}) {
        for (int half = 0; half < 2; ++half) {
            std::vector<std::string> failures;
            // The held-out half gets a null pointer, so its `failures` stays empty and the loop
            // below prints nothing for it.
            const RankingFigures figures = measureRanking(
                tables, halves[half], nombres, 1, showFailures && half == 0 ? &failures : nullptr);
            std::printf("%s, %s numbers\n", halfNames[half], nombres ? "with" : "without");
            printBand("8-12 letters", figures.shortMessages);
            printBand("13+ letters", figures.longMessages);
            for (const std::string& failure : failures)
                std::printf("    missed: %s\n", failure.c_str());
        }
    }
    // Text messages by their length, in halves as the sentences.
    const std::vector<std::string> messages = readTextMessages();
    std::vector<std::string> messageHalves[2];
    for (std::size_t i = 0; i < messages.size(); ++i)
        messageHalves[isHeldOut(i)].push_back(messages[i]);
    // Each start goes with the name at the same index in `bandNames`, so both must change
    // together. Starting at 1 leaves out messages without letters.
    const std::vector<std::size_t> starts = {1, 4, 7, 11};
    const char* bandNames[] = {"1-3 letters", "4-6 letters", "7-10 letters", "11+ letters"};
    for (int half = 0; half < 2; ++half) {
        std::printf("text messages, %s, without numbers\n", halfNames[half]);
        const std::vector<BandFigures> bands =
            measureByLength(tables, messageHalves[half], false, starts);
        for (std::size_t band = 0; band < bands.size(); ++band)
            printBand(bandNames[band], bands[band]);
        if (showFailures && half == 0)
            for (const std::string& message : messageHalves[0]) {
                // measureByLength returns counts, not the messages missed, so each one is measured
                // again alone in a single band. It makes 26 tries, and fewer than 26 right means
                // at least one shift was missed. A message without letters gives 0 of 0 and isn't
                // listed.
                const std::vector<BandFigures> one = measureByLength(tables, {message}, false, {1});
                if (one[0].rightFirst < one[0].messages)
                    std::printf("    missed: %s\n", message.c_str());
            }
    }
}
