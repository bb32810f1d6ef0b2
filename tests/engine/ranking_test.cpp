/*
 * Codes messages with a known shift through ValiderDecalage and expects RankShifts to put that
 * shift, its scout key and the readable text first. Other tests tie each candidate to the settings
 * DeterminerDecal reads from its scout key, and check how DecodeDecalage splits number groups and
 * counts those it can't read. The last two set lowest accepted success rates on the held-out
 * halves of the sentence and text message files, using the measuring functions of
 * ranking_accuracy.
 */
#include "engine/coding/pipelines.h"
#include "engine/key/ranking.h"
#include "engine/key/scoutkey.h"
#include "tests/engine/built_tables.h"
#include "tests/engine/ranking_accuracy.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace talvirance {
namespace {

using test::builtTables;

TEST(RankShifts, PutsTheKeyOfFrenchMessagesFirst) {
    const struct {
        const char* name;
        const char* message;
        const char* decalage;
        bool nombres;
        // The shift as the ranking names it, which may differ from the one typed: 20 and -6 move
        // letters alike, and -6 is the form within -12 to 13.
        int shift;
        // A positive shift is named by what A becomes, a negative one by the letter that becomes A
        // or 1. With numbers, 7 gives A->8, and -4 gives E->1 since E is the fifth letter.
        const char* scoutKey;
        // Coding with numbers loses some of the message: the text comes back in capitals without
        // accents, the hyphen is gone and the exclamation mark reads as a full stop.
        const char* text;
    } cases[] = {
        {"short, no numbers", "Bonjour", "10", false, 10, "A->K", "Bonjour"},
        {"negative shift", "Le chat dort.", "-1", false, -1, "B->A", "Le chat dort."},
        {"shift beyond 13", "Ferme la porte.", "20", false, -6, "G->A", "Ferme la porte."},
        {"numbers", "Le chat.", "-1", true, -1, "B->1", "LE CHAT."},
        {"numbers with a digit", "Rendez-vous à 8 h.", "-4", true, -4, "E->1", "RENDEZVOUS A 8 H."},
        {"numbers, positive", "Viens vite !", "7", true, 7, "A->8", "VIENS VITE."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string coded =
            ValiderDecalage(builtTables(), c.message, {c.decalage, c.nombres}).text;
        const std::vector<ShiftCandidate> ranked = RankShifts(builtTables(), coded, c.nombres);
        // Stops the test before ranked[0] is used on a list of the wrong size.
        ASSERT_EQ(ranked.size(), 26u);
        EXPECT_EQ(ranked[0].shift, c.shift);
        EXPECT_EQ(ranked[0].key.decalage, std::to_string(c.shift));
        EXPECT_EQ(ranked[0].key.nombres, c.nombres);
        EXPECT_EQ(ranked[0].scoutKey, c.scoutKey);
        EXPECT_EQ(ranked[0].text, c.text);
    }
}

// What the list shows must be what the program does with that key: the scout key gives the
// same settings through the key dialog's routine, and those settings decode the message.
TEST(RankShifts, NamesEveryKeyAsTheShiftPanelTakesIt) {
    const std::string message = "Rendez-vous au pont à 9 heures";
    for (const bool nombres : {false, true}) {
        SCOPED_TRACE(nombres ? "numbers" : "no numbers");
        const std::string coded = ValiderDecalage(builtTables(), message, {"5", nombres}).text;
        std::set<int> shifts;
        // All the candidates are checked, not just the right one, since a wrong key must also be
        // named and decoded consistently.
        for (const ShiftCandidate& candidate : RankShifts(builtTables(), coded, nombres)) {
            SCOPED_TRACE(candidate.scoutKey);
            shifts.insert(candidate.shift);
            const std::size_t arrow = candidate.scoutKey.find("->");
            // Without this stop, npos would go into the substr calls below. The + 2 there skips
            // the two characters of the arrow.
            ASSERT_NE(arrow, std::string::npos);
            const DeterminerDecalResult read =
                DeterminerDecal(candidate.scoutKey.substr(0, arrow),
                                candidate.scoutKey.substr(arrow + 2), Direction::Codage);
            // `settings` may be unset, so it is tested before it is dereferenced.
            ASSERT_TRUE(read.settings);
            EXPECT_EQ(read.settings->decalage, candidate.key.decalage);
            EXPECT_EQ(read.settings->nombres, nombres);
            // Without numbers, coding with the opposite shift is decoding. With numbers the coded
            // text is made of groups, which coding again wouldn't turn back into letters.
            if (!nombres) {
                EXPECT_EQ(candidate.text, ValiderDecalage(builtTables(), coded,
                                                          {std::to_string(-candidate.shift), false})
                                              .text);
            }
        }
        // The set drops duplicates, so 26 entries with -12 and 13 at its ends mean each shift in
        // that range appears exactly once.
        EXPECT_EQ(shifts.size(), 26u);
        EXPECT_EQ(*shifts.begin(), -12);
        EXPECT_EQ(*shifts.rbegin(), 13);
    }
}

// One backslash ends a letter, two a word and three a sentence. Decoding takes the shift away:
// with -1, 11 becomes 12, an L, and 26 wraps round to 1, an A. Digits travel as letters: with -4,
// D goes from fourth to eighth and reads 8, F from sixth to tenth and reads 0. A group with no
// reading is kept in square brackets and counted, as are 27, 0 and 07, whose leading zero isn't
// accepted.
TEST(DecodeDecalage, ReadsNumbersBetweenTheirBackslashes) {
    const struct {
        const char* name;
        const char* coded;
        int shift;
        const char* text;
        std::size_t unknown;
    } cases[] = {
        {"two digits make one letter", R"(11\)", 0, "K", 0},
        {"words and sentences", R"(11\4\\2\7\26\19\\\)", -1, "LE CHAT.", 0},
        {"letters are digits", R"(8\\D\\F\)", -4, "L 8 0", 0},
        {"shift taken modulo 26", R"(11\)", 26, "K", 0},
        {"no such rank", R"(27\0\07\)", 0, "[27][0][07]", 3},
        {"letter that no digit gives", R"(K\)", 0, "[K]", 1},
        {"other layouts", "11 4 / 2", 0, "KD B", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult decoded = DecodeDecalage(builtTables(), c.coded, c.shift, true);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.unknownCount, c.unknown);
    }
}

TEST(RankShifts, RanksKeysThatReadEveryGroupFirst) {
    // The digits 4 and 2 become letters that only some keys read back as digits.
    const std::string coded = ValiderDecalage(builtTables(), "Code 42 reçu.", {"-4", true}).text;
    const std::vector<ShiftCandidate> ranked = RankShifts(builtTables(), coded, true);
    EXPECT_EQ(ranked[0].text, "CODE 42 RECU.");
    // Equal counts may follow each other; only a drop in the count of unknown groups fails.
    EXPECT_TRUE(std::is_sorted(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.unknownCount < b.unknownCount;
    }));
    // Makes sure the order was really tested: if each key read every group, the check above would
    // pass on zeros alone.
    EXPECT_GT(ranked.back().unknownCount, 0u);
}

TEST(RankShifts, ReadsOnlyTheStartOfAHugeMessage) {
    std::string message;
    while (message.size() <= kRankedBytes)
        message += "Les scouts marchent vers le lac. ";
    const std::string coded = ValiderDecalage(builtTables(), message, {"3", false}).text;
    const std::vector<ShiftCandidate> ranked = RankShifts(builtTables(), coded, false);
    EXPECT_EQ(ranked[0].shift, 3);
    // The message is plain ASCII and a shift without numbers keeps one byte per letter, so the
    // text read can't be longer than the part ranked.
    EXPECT_LE(ranked[0].text.size(), kRankedBytes);
    EXPECT_EQ(ranked[0].text, message.substr(0, ranked[0].text.size()));
    // DecodeDecalage itself reads the whole message. The expected text is coded with shift 0,
    // which moves no letter but goes through the same routine, instead of the raw message with its
    // final space.
    EXPECT_EQ(DecodeDecalage(builtTables(), coded, 3, false).text,
              ValiderDecalage(builtTables(), message, {"0", false}).text);
}

// A quality floor on the sentences held out of the tuning: the goals are 95 % of long
// messages and 80 % of short ones, with and without numbers. Every candidate of one sentence
// is the same whatever the shift it was coded with, so a few shifts are enough here;
// ranking_report measures them all.
TEST(RankShifts, FindsTheKeyOfHeldOutSentences) {
    const std::vector<std::string> phrases = test::readPhrases();
    std::vector<std::string> heldOut;
    for (std::size_t i = 0; i < phrases.size(); ++i)
        if (test::isHeldOut(i))
            heldOut.push_back(phrases[i]);
    // An unreadable file gives an empty list, and this stops the test with that cause instead of
    // failing later on the rates.
    ASSERT_GE(heldOut.size(), 100u);
    constexpr int kShiftStep = 9; // shifts 0, 9 and 18
    for (const bool nombres : {false, true}) {
        SCOPED_TRACE(nombres ? "numbers" : "no numbers");
        const test::RankingFigures figures =
            test::measureRanking(builtTables(), heldOut, nombres, kShiftStep);
        // Three shifts by at least 40 sentences, so the 3 must follow kShiftStep. The minimum
        // keeps the rate from resting on a handful of sentences.
        EXPECT_GE(figures.longMessages.messages, 3u * 40);
        EXPECT_GE(figures.shortMessages.messages, 3u * 40);
        EXPECT_GE(figures.longMessages.rate(), 0.95);
        EXPECT_GE(figures.shortMessages.rate(), 0.80);
    }
}

// The floor of short text messages held out of the tuning: 90 % of those of 7 to 10 letters,
// 70 % of those of 4 to 6, every shift.
TEST(RankShifts, FindsTheKeyOfShortTextMessages) {
    const std::vector<std::string> messages = test::readTextMessages();
    std::vector<std::string> heldOut;
    for (std::size_t i = 0; i < messages.size(); ++i)
        if (test::isHeldOut(i))
            heldOut.push_back(messages[i]);
    // Bands of 4 to 6, 7 to 10 and 11 or more letters. The last start is there to close the second
    // band at 10; its own figures aren't checked.
    const std::vector<test::BandFigures> bands =
        test::measureByLength(builtTables(), heldOut, false, {4, 7, 11});
    // Each message counts once for each of the 26 shifts, so this asks for at least 8 messages,
    // and the next line for 20.
    EXPECT_GE(bands[0].messages, 26u * 8);
    EXPECT_GE(bands[1].messages, 26u * 20);
    EXPECT_GE(bands[0].rate(), 0.70);
    EXPECT_GE(bands[1].rate(), 0.90);
}

} // namespace
} // namespace talvirance
