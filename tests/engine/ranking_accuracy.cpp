#include "tests/engine/ranking_accuracy.h"

#include "engine/coding/accents.h"
#include "engine/coding/pipelines.h"
#include "engine/key/ranking.h"

#include <fstream>

namespace talvirance::test {

namespace {

constexpr int kLetters = 26;

} // namespace

std::vector<std::string> readPhrases() {
    std::ifstream file(TALVIRANCE_PHRASES);
    std::vector<std::string> phrases;
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            phrases.push_back(line);
    return phrases;
}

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
        bool missed = false;
        for (int shift = 0; shift < kLetters; shift += shiftStep) {
            const std::string coded =
                ValiderDecalage(tables, sentence, DecalageOptions{std::to_string(shift), nombres})
                    .text;
            const int found = RankShifts(tables, coded, nombres).front().shift;
            ++band.messages;
            if ((found + kLetters) % kLetters == shift)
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
