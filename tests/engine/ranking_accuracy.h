#pragma once

// How often RankShifts puts the right key first, on French sentences coded with
// every shift, with and without numbers.

#include "engine/coding/codetables.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talvirance::test {

// The sentences of data/phrases.txt, one a line, empty lines skipped.
std::vector<std::string> readPhrases();
// The short messages of data/sms.txt, written as text messages are (no accents,
// abbreviations, numbers as they are), likewise.
std::vector<std::string> readTextMessages();

// Sentences come in two halves: one to tune the French scoring on, one held out to check it.
// The file alternates short and long sentences, so pairs of lines alternate between halves.
bool isHeldOut(std::size_t lineIndex);

// Letters a-z in either case once accents are folded.
std::size_t letterCount(const CodeTables& tables, std::string_view message);

// Messages of this many letters or more are long, the others short.
inline constexpr std::size_t kLongMessage = 13;
// Messages of fewer letters than this are left out.
inline constexpr std::size_t kShortestMessage = 8;

struct BandFigures {
    std::size_t messages = 0;
    std::size_t rightFirst = 0;

    double rate() const { return messages == 0 ? 0.0 : double(rightFirst) / double(messages); }
};

struct RankingFigures {
    BandFigures shortMessages; // kShortestMessage to kLongMessage - 1 letters
    BandFigures longMessages;  // kLongMessage letters or more
};

// The figures of messages by their count of letters: band i holds those of bandStarts[i]
// letters up to the next start, the last one those beyond; shorter ones are left out.
std::vector<BandFigures> measureByLength(const CodeTables& tables,
                                         const std::vector<std::string>& sentences, bool nombres,
                                         const std::vector<std::size_t>& bandStarts);

// Each sentence coded through ValiderDecalage with the shifts 0 to 25, every `shiftStep`-th of
// them, ranked, and counted right when the first candidate's shift is the one used.
// `failures`, when given, receives each sentence whose key was missed at least once.
RankingFigures measureRanking(const CodeTables& tables, const std::vector<std::string>& sentences,
                              bool nombres, int shiftStep = 1,
                              std::vector<std::string>* failures = nullptr);

} // namespace talvirance::test
