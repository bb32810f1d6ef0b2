/*
 * Codes sentences with known shifts, lets RankShifts guess them back and counts how often its
 * first guess is the shift used. Both measuring functions go through the same check and count one
 * message for each pair of sentence and shift, so a sentence tried with all 26 shifts adds 26
 * messages to its band. They differ in how a band is chosen: one takes the band starts from its
 * caller, the other uses the two limits in the header.
 */
#include "tests/engine/ranking_accuracy.h"

#include "engine/coding/accents.h"
#include "engine/coding/pipelines.h"
#include "engine/key/ranking.h"

#include <fstream>

namespace talvirance::test {

namespace {

constexpr int kLetters = 26;

// A file that can't be opened gives an empty list and no error, because the first getline fails at
// once.
std::vector<std::string> linesOf(const char* path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

} // namespace

std::vector<std::string> readPhrases() {
    return linesOf(TALVIRANCE_PHRASES);
}

std::vector<std::string> readTextMessages() {
    return linesOf(TALVIRANCE_TEXT_MESSAGES);
}

namespace {

// Whether the first candidate of `sentence` coded with `shift` is that shift.
bool rankedFirst(const CodeTables& tables, const std::string& sentence, int shift, bool nombres) {
    const std::string coded =
        ValiderDecalage(tables, sentence, DecalageOptions{std::to_string(shift), nombres}).text;
    const int found = RankShifts(tables, coded, nombres).front().shift;
    // RankShifts names shifts from -12 to 13 while `shift` runs from 0 to 25. Adding 26 before the
    // modulo brings both to one range: -6 becomes 20 and 13 stays 13.
    return (found + kLetters) % kLetters == shift;
}

} // namespace

std::vector<BandFigures> measureByLength(const CodeTables& tables,
                                         const std::vector<std::string>& sentences, bool nombres,
                                         const std::vector<std::size_t>& bandStarts) {
    std::vector<BandFigures> bands(bandStarts.size());
    for (const std::string& sentence : sentences) {
        const std::size_t letters = letterCount(tables, sentence);
        // `band` counts from one, and 0 means fewer letters than the first start. With starts 4,
        // 7, 11 and 8 letters it goes from 3 to 2 and stops, so index 1. The starts must be in
        // rising order.
        std::size_t band = bandStarts.size();
        while (band > 0 && letters < bandStarts[band - 1])
            --band;
        if (band == 0)
            continue;
        for (int shift = 0; shift < kLetters; ++shift) {
            ++bands[band - 1].messages;
            bands[band - 1].rightFirst += rankedFirst(tables, sentence, shift, nombres);
        }
    }
    return bands;
}

// Indexes 0 and 1 give false, 2 and 3 true, 4 and 5 false again. The index is the place in the
// list read, where empty lines have already been dropped.
bool isHeldOut(std::size_t lineIndex) {
    return lineIndex / 2 % 2 == 1;
}

std::size_t letterCount(const CodeTables& tables, std::string_view message) {
    std::size_t letters = 0;
    for (const char c : ConvertAccents(tables, message))
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            ++letters;
    return letters;
}

RankingFigures measureRanking(const CodeTables& tables, const std::vector<std::string>& sentences,
                              bool nombres, int shiftStep, std::vector<std::string>* failures) {
    RankingFigures figures;
    for (const std::string& sentence : sentences) {
        const std::size_t letters = letterCount(tables, sentence);
        if (letters < kShortestMessage)
            continue;
        BandFigures& band = letters >= kLongMessage ? figures.longMessages : figures.shortMessages;
        // Kept outside the shift loop so that a sentence missed with several shifts enters
        // `failures` once.
        bool missed = false;
        // The step must be at least 1 for the loop to end; a step of 9 tries 0, 9 and 18.
        for (int shift = 0; shift < kLetters; shift += shiftStep) {
            ++band.messages;
            if (rankedFirst(tables, sentence, shift, nombres))
                ++band.rightFirst;
            else
                missed = true;
        }
        if (missed && failures)
            failures->push_back(sentence);
    }
    return figures;
}

} // namespace talvirance::test
