// The ranking of the keys against the plain reading it was first written as: each key's text
// decoded on its own, scored letter by letter with the common words looked up in their list,
// the keys sorted by unknown groups, then score, then coding shift. Scores must agree to the bit.

#include "engine/coding/fold.h"
#include "engine/coding/pipelines.h"
#include "engine/key/ranking.h"
#include "engine/language/french.h"
#include "engine/language/french_p.h"
#include "engine/text/utf8.h"
#include "tests/engine/built_tables.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace talvirance {
namespace {

using test::builtTables;

// Adds the log probability of each letter after the one before it, with 0 as the symbol for a
// word's edge, then a bonus for each common word, and divides by the number of letters. "ab" adds
// the entries [0][1], [1][2] and [2][0] and divides by 2.
double modelScore(const CodeTables& tables, std::string_view text) {
    // The sum stays in integers until the end, so it is exact and doesn't depend on the order of
    // adding. That is what lets the tests compare the final doubles for equality.
    std::int64_t hundredths = 0;
    std::size_t letters = 0;
    std::size_t commonWords = 0;
    int previous = 0;
    std::string word;
    const auto endWord = [&] {
        // No word is open, so a run of separators costs nothing after the first one, and neither
        // do separators at the start.
        if (previous == 0)
            return;
        hundredths += french::kLogProbability[previous][0];
        // Adds 1 or 0. The search needs kCommonWords to be sorted, and matches because `word`
        // holds folded lowercase letters.
        commonWords += std::ranges::binary_search(french::kCommonWords, word);
        previous = 0;
        word.clear();
    };
    forEachChar(text, [&](const TextChar& c) {
        int code = foldAccent(tables, c).code;
        if (code >= 'A' && code <= 'Z')
            code += 'a' - 'A';
        // Whatever isn't a letter after folding, digits included, closes the word.
        if (code < 'a' || code > 'z')
            return endWord();
        // Gives 1 for a and 26 for z, leaving 0 free for the word's edge.
        const int symbol = code - 'a' + 1;
        hundredths += french::kLogProbability[previous][symbol];
        previous = symbol;
        word += static_cast<char>(code);
        ++letters;
    });
    // A text that ends in a letter has no separator to close its last word.
    endWord();
    // Avoids dividing by zero, and puts a reading without letters behind the others that have as
    // many unknown groups.
    if (letters == 0)
        return std::numeric_limits<double>::lowest();
    const double total = static_cast<double>(hundredths) / french::kLogScale +
                         french::kCommonWordBonus * static_cast<double>(commonWords);
    return total / static_cast<double>(letters);
}

struct ModelCandidate {
    int shift;
    DecodeResult reading;
    double score;
};

// Decodes and scores the message under each of the 26 keys separately, then sorts the whole list,
// sharing no work between keys.
std::vector<ModelCandidate> modelRanking(std::string_view coded, bool nombres) {
    // The same limit must apply here as in RankShifts, or the texts and scores of a long message
    // would differ.
    const std::string_view ranked = leadingGroups(coded, kRankedBytes);
    std::vector<ModelCandidate> candidates;
    for (int codingShift = 0; codingShift < 26; ++codingShift) {
        // Coding shifts 14 to 25 become -12 to -1, and 0 to 13 stay as they are.
        const int shift = codingShift > 13 ? codingShift - 26 : codingShift;
        DecodeResult reading = DecodeDecalage(builtTables(), ranked, shift, nombres);
        // The score must be taken before `reading` is moved into the list.
        const double score = modelScore(builtTables(), reading.text);
        candidates.push_back({shift, std::move(reading), score});
    }
    // The sort must be stable: full ties keep the order of the loop, by coding shift. For an empty
    // message all 26 keys tie, so the order is 0 to 13, then -12 to -1.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        if (a.reading.unknownCount != b.reading.unknownCount)
            return a.reading.unknownCount < b.reading.unknownCount;
        return a.score > b.score;
    });
    return candidates;
}

void expectModelRanking(std::string_view coded, bool nombres) {
    // Compares the scorers on the coded text itself first, so a difference in scoring shows up
    // apart from one in decoding or sorting.
    EXPECT_EQ(frenchScore(builtTables(), coded), modelScore(builtTables(), coded));
    const std::vector<ModelCandidate> expected = modelRanking(coded, nombres);
    const std::vector<ShiftCandidate> ranked = RankShifts(builtTables(), coded, nombres);
    // Has to stop the function on a mismatch, since the loop indexes both lists with the same
    // rank.
    ASSERT_EQ(ranked.size(), expected.size());
    for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
        SCOPED_TRACE("rank " + std::to_string(rank));
        EXPECT_EQ(ranked[rank].shift, expected[rank].shift);
        EXPECT_EQ(ranked[rank].text, expected[rank].reading.text);
        EXPECT_EQ(ranked[rank].unknownCount, expected[rank].reading.unknownCount);
        // Exact equality is meant here, not closeness: a last-bit difference could swap two keys
        // that nearly tie.
        EXPECT_EQ(ranked[rank].score, expected[rank].score);
    }
}

// Each message as it is and coded with the shift 9, with and without numbers.
void expectModelRankings(const std::string& message) {
    for (const bool nombres : {false, true}) {
        SCOPED_TRACE(nombres ? "numbers" : "no numbers");
        // The uncoded message is ranked as if it were coded, which also brings in groups that no
        // coding would produce.
        expectModelRanking(message, nombres);
        expectModelRanking(ValiderDecalage(builtTables(), message, {"9", nombres}).text, nombres);
    }
}

TEST(RankShifts, RanksAsThePlainReading) {
    std::string longerThanRanked;
    // Ends only once the text is longer than kRankedBytes, so that the cut in both rankings comes
    // into play.
    while (longerThanRanked.size() <= kRankedBytes)
        longerThanRanked += "Où est passée la patrouille des Castors ? Au lac, près du feu. ";
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"empty", ""},
        {"spaces only", "   "},
        {"one letter", "a"},
        {"one capital", "Q"},
        {"one digit", "7"},
        {"accents", "Élève déjà à l'école, où ça ? Noël, maïs, çà et là."},
        {"ligatures and other scripts", "cœur Æsop Ωμέγα 中文 €"},
        {"combining mark", "e\xcc\x81t\xc3\xa9"},
        {"digits", "Rendez-vous à 8 h 30, 12 rue du 4-Septembre."},
        {"unknown groups", "27\\0\\K\\abc\\\\5\\\\\\"},
        {"other separators", "12 5 / 3 | 7\r\n9\t1"},
        {"common words only", "le la les un une de et est qui que"},
        {"longest common word and longer", "maintenant maintenants"},
        {"very long word", std::string(300, 'e') + " anticonstitutionnellement"},
        {"invalid UTF-8", "\xff\xfe abc \xc3 d\x80"},
        {"longer than the part ranked", longerThanRanked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectModelRankings(c.message);
    }
}

TEST(RankShifts, RanksRandomMessagesAsThePlainReading) {
    // Joined pieces make groups that none of them holds alone, such as 126 from "1" and "26". The
    // lone bytes \xff and \xc3 put invalid UTF-8 next to valid characters.
    const char* const pieces[] = {
        "a",   "le", "Le", "vous", "maintenant", "é", "É",    "ç",          "œ",         " ", "  ",
        ".",   ", ", "'",  "\\",   "\\\\",       "1", "26",   "27",         "0",         "K", "z",
        "Zut", "€",  "中", "\xff", "\r\n",       "/", "\xc3", "xqwkjzvbnm", "e\xcc\x81",
    };
    // A fixed seed with mt19937, whose sequence the standard defines, gives the same messages on
    // every run. Plain modulo keeps it so across libraries, which distributions don't promise.
    std::mt19937 random(20261219);
    for (int message = 0; message < 300; ++message) {
        std::string text;
        // From 0 to 23 pieces, so an empty message is possible.
        const std::size_t length = random() % 24;
        for (std::size_t i = 0; i < length; ++i)
            text += pieces[random() % std::size(pieces)];
        SCOPED_TRACE("message " + std::to_string(message) + ": " + text);
        expectModelRankings(text);
    }
}

} // namespace
} // namespace talvirance
