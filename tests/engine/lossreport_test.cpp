/*
 * Checks the reports of what a message loses or changes when it is coded, against lists written
 * out by hand, then the text made from a report. Long messages are checked against the sum of
 * their pieces' reports, and the byte masks used for counting against a version that reads one
 * byte at a time. expectReport compares reports without a refusal; refused messages are checked
 * field by field in their own tests.
 */
#include "engine/coding/cuts.h"
#include "engine/report/chunkmasks_p.h"
#include "engine/report/lossreport.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace talvirance {
namespace {

using test::builtTables;

// A report's lists and counts, to compare in one go.
struct Expected {
    // A field a test leaves out stays empty or 0 and is compared like the others, so an unexpected
    // loss of another kind fails too. The lists are compared in order, which is that of first
    // appearance in the message. Keep the order of the fields: the designated initialisers below
    // must follow it, and expectSameReport fills them by position.
    std::vector<CharCount> vanished = {};
    std::vector<CharChange> accentsFolded = {};
    std::size_t upperCased = 0;
    std::vector<CharChange> digitsToLetters = {};
    std::size_t lineBreaks = 0;
    std::vector<CharCount> sentenceEnds = {};
    std::vector<CharCount> wordBreaks = {};
};

void expectReport(const LossReport& report, const Expected& expected) {
    EXPECT_FALSE(report.refusal);
    EXPECT_EQ(report.vanished, expected.vanished);
    EXPECT_EQ(report.accentsFolded, expected.accentsFolded);
    EXPECT_EQ(report.upperCased, expected.upperCased);
    EXPECT_EQ(report.digitsToLetters, expected.digitsToLetters);
    EXPECT_EQ(report.lineBreaks, expected.lineBreaks);
    EXPECT_EQ(report.sentenceEnds, expected.sentenceEnds);
    EXPECT_EQ(report.wordBreaks, expected.wordBreaks);
}

// Every kind of loss of the Morse and binary codes at once.
constexpr std::string_view kLossyMessage = "  Élève, (très) sûr ?\r\nl'été, 3 × «ok»\rÿ\xff✓!  ";

TEST(reportLosses, MorseDropsMarksAndFoldsAccents) {
    // The 4 spaces are the two at each end, as those between words are not reported. The 12
    // letters put into capitals are l, v, e in Élève, t, r, s in très, s, r in sûr, l and t in
    // l'été, and ok; accented letters are listed as folded and not counted again. The first CR
    // belongs to its CR LF, so the lone CR after «ok» is the one that vanishes.
    expectReport(reportLosses(builtTables(), MorseOptions{}, kLossyMessage),
                 {
                     .vanished = {{" ", 4},
                                  {",", 2},
                                  {"(", 1},
                                  {")", 1},
                                  {"×", 1},
                                  {"«", 1},
                                  {"»", 1},
                                  {"\r", 1},
                                  {"ÿ", 1},
                                  {"\xff", 1},
                                  {"✓", 1}},
                     .accentsFolded = {{"É", "E", 1}, {"è", "E", 2}, {"û", "U", 1}, {"é", "E", 2}},
                     .upperCased = 12,
                     .lineBreaks = 1,
                     .sentenceEnds = {{"?", 1}, {"!", 1}},
                     .wordBreaks = {{"'", 1}},
                 });
}

TEST(reportLosses, BinaryRefusesDigitsAndOtherwiseLosesAsMorse) {
    const LossReport refused = reportLosses(builtTables(), BinaireOptions{}, kLossyMessage);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->message, "Le message à coder comporte des caractères numériques !!");
    EXPECT_TRUE(refused.vanished.empty());
    expectReport(reportLosses(builtTables(), BinaireOptions{true, true}, "Çà et là : fin"),
                 {
                     .accentsFolded = {{"Ç", "C", 1}, {"à", "A", 2}},
                     .upperCased = 6,
                     .sentenceEnds = {{":", 1}},
                 });
}

TEST(reportLosses, NumbersTurnDigitsIntoLettersAndDropPunctuation) {
    // With a shift of -4, the 8 becomes 4, the place of D, and the 2 falls to -2, which wraps by
    // 26 to 24, the place of X. The small letters are those of a, fait, d and accord: 1 + 4 + 1 +
    // 6 = 12. The CR at the very end has no LF after it and vanishes.
    expectReport(reportLosses(builtTables(), DecalageOptions{"-4", true},
                              " Ça fait 28 € ; d'accord\r\nOK-OK\r"),
                 {
                     .vanished = {{" ", 1}, {"€", 1}, {"-", 1}, {"\r", 1}},
                     .accentsFolded = {{"Ç", "C", 1}},
                     .upperCased = 12,
                     .digitsToLetters = {{"2", "X", 1}, {"8", "D", 1}},
                     .lineBreaks = 1,
                     .sentenceEnds = {{";", 1}},
                     .wordBreaks = {{"'", 1}},
                 });
}

TEST(reportLosses, ShiftAndReversedAlphabetOnlyTrimAndFold) {
    const std::string_view message = "  Été à Noël, 3 ✓ !\r\n";
    // Case, the comma, the digit, the ✓ and the closing line break are kept, so é folds to e and
    // not to E. The two leading spaces are trimmed, but the CR LF at the end is not.
    const Expected expected{
        .vanished = {{" ", 2}},
        .accentsFolded = {{"É", "E", 1}, {"é", "e", 1}, {"à", "a", 1}, {"ë", "e", 1}},
    };
    expectReport(reportLosses(builtTables(), DecalageOptions{"3", false}, message), expected);
    expectReport(reportLosses(builtTables(), InversOptions{true}, message), expected);
}

TEST(reportLosses, ReversedTextKeepsEverything) {
    const LossReport report = reportLosses(builtTables(), RenversOptions{}, kLossyMessage);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(lossReportText(report), "Le code n'a rien perdu ni changé.\n");
}

TEST(reportLosses, ShiftRefusesAShiftThatIsNoNumber) {
    const LossReport report = reportLosses(builtTables(), DecalageOptions{"abc", true}, "Élève");
    ASSERT_TRUE(report.refusal);
    EXPECT_TRUE(report.accentsFolded.empty());
    EXPECT_EQ(lossReportText(report), "Le code a refusé le message : Décalage incorrect !!\n");
}

void expectSameReport(const LossReport& actual, const LossReport& expected) {
    // Here the refusals are compared by presence, and expectReport then requires that there is
    // none, so this helper is for messages the code accepts.
    EXPECT_EQ(actual.refusal.has_value(), expected.refusal.has_value());
    expectReport(actual, {expected.vanished, expected.accentsFolded, expected.upperCased,
                          expected.digitsToLetters, expected.lineBreaks, expected.sentenceEnds,
                          expected.wordBreaks});
}

// Long texts, counted in large blocks, against the same texts cut into pieces and the pieces'
// reports added: line breaks of every length of line (so that some CR LF straddles any block
// edge), letters first seen late, runs of accented letters, stray bytes, combining marks and
// characters outside Windows-1252.
TEST(reportLosses, LongMessageGetsTheReportOfItsPiecesAdded) {
    // Besides letters and marks, the list holds broken UTF-8: lone lead and continuation bytes,
    // bytes that no valid text contains, and a three-byte sequence cut after two. "\xc3" and
    // "a\x80" are separate literals because a is a hexadecimal digit and would be read as part of
    // the escape.
    const std::vector<std::string> words = {"été",
                                            "Ça",
                                            "œuvre",
                                            "l'eau",
                                            "va",
                                            "\r\n",
                                            "\n",
                                            "\r",
                                            ", ",
                                            "!",
                                            "?",
                                            "  ",
                                            "xyz",
                                            "e\u0301",
                                            "’",
                                            "\xff",
                                            "✓",
                                            "\xc3",
                                            "\x80",
                                            "\xc0",
                                            "\xf5",
                                            "\xe2\x82",
                                            "😀",
                                            "\xc3"
                                            "a\x80",
                                            "À",
                                            "ÿ",
                                            "3",
                                            "A",
                                            "bc"};
    std::mt19937 random(7);
    for (std::size_t line = 3; line < 12; ++line) {
        // Each word once at the start: later blocks see no character for the first time.
        std::string message = "  ";
        // The z keeps neighbours apart: without it the lone 0xC3 and the 0x80 after it would join
        // into À.
        for (const std::string& word : words)
            message.append(word).append("z");
        while (message.size() < 150'000) {
            // The CR LF is part of the length: at 3 the line is a single a and its break, at 11 it
            // is nine letters and the break.
            message.append(line - 2, 'a').append("\r\n");
            // Rare words, so that most blocks hold only the common ones.
            if (random() % 300 == 0)
                message.append(words[random() % words.size()]);
            // Runs of accented letters, more to the 64 bytes than French text has, and a mark.
            if (random() % 40 == 0)
                message.append("àâçéèêëîïôùûüÀÉáe\u0301");
        }
        message.append("b  ");
        for (const CodeOptions& options :
             {CodeOptions{MorseOptions{}}, CodeOptions{DecalageOptions{"2", true}},
              CodeOptions{InversOptions{}}}) {
            LossReport added;
            std::string_view rest = message;
            while (!rest.empty()) {
                const std::size_t cut = lastCodingCut(rest.substr(0, 1 + random() % 20'000));
                // A cut of 0 leaves nothing to split off, so the rest goes in whole, as it does
                // once fewer than 20,000 bytes are left. Hence size is not 0 and the loop ends.
                const std::size_t size = cut == 0 || rest.size() < 20'000 ? rest.size() : cut;
                // Pieces are added in the order of the message, since the lists keep the order in
                // which characters first appear.
                addLaterReport(added, reportLosses(builtTables(), options, rest.substr(0, size)));
                rest.remove_prefix(size);
            }
            SCOPED_TRACE(line);
            expectSameReport(reportLosses(builtTables(), options, message), added);
        }
    }
}

// A combining mark first met far into a long message, where blocks are counted in bulk, still
// has the message composed.
TEST(reportLosses, LateMarkInALongMessageComposes) {
    std::string message;
    for (int i = 0; i < 10'000; ++i)
        message.append("été ");
    message.append("e\u0301");
    // Two é in each of 10,000 words make 20,000, and the final e with its mark is composed into
    // one more é.
    expectReport(reportLosses(builtTables(), InversOptions{}, message),
                 {.accentsFolded = {{"é", "e", 20'001}}});
}

// The masks that count long messages, 32 bytes at a time where the processor can, as one byte
// at a time reads them: random bytes, the bytes they look for made frequent, and random sets.
TEST(ReportMasks, VectorsReadAsBytesDo) {
#if defined(TALVIRANCE_REPORT_VECTORS)
    if (!hasReportVectors())
        GTEST_SKIP() << "no AVX2 on this processor";
    std::mt19937 random(11);
    const unsigned char frequent[] = {0xC3, 0xA9, 0xC5, 0x80, 0xBF, 0xC0, '\r', '\n', 'a', 0x7F, 0};
    for (int round = 0; round < 2000; ++round) {
        AsciiSet summed, each;
        for (std::size_t i = 0; i < summed.size(); ++i) {
            summed[i] = static_cast<std::uint8_t>(random());
            // Bits already in summed are cleared, so no bit is set for the same character in both
            // sets.
            each[i] = static_cast<std::uint8_t>(random() & ~summed[i]);
        }
        std::array<unsigned char, kChunk> chunk;
        // About half the bytes come from the short list. From random bytes alone a CR would turn
        // up once in 256, against about once in 21 here.
        for (unsigned char& byte : chunk)
            byte = random() % 2 ? static_cast<unsigned char>(random())
                                : frequent[random() % std::size(frequent)];
        const ChunkMasks byVectors = masksByVectors(chunk.data(), summed, each);
        const ChunkMasks byBytes = masksByByte(chunk.data(), summed, each);
        ASSERT_EQ(byVectors.pairLeads, byBytes.pairLeads) << round;
        ASSERT_EQ(byVectors.leads, byBytes.leads) << round;
        ASSERT_EQ(byVectors.continuations, byBytes.continuations) << round;
        ASSERT_EQ(byVectors.summed, byBytes.summed) << round;
        ASSERT_EQ(byVectors.each, byBytes.each) << round;
        ASSERT_EQ(byVectors.returns, byBytes.returns) << round;
        ASSERT_EQ(byVectors.lineFeeds, byBytes.lineFeeds) << round;
    }
#else
    GTEST_SKIP() << "no vector masks in this build";
#endif
}

TEST(LossReportText, WritesOneLinePerKindOfChange) {
    LossReport report;
    // The text keeps the order of the list and does not sort by count. Spaces, tabs, control
    // characters and invalid bytes are named in words, as they would not show between quotation
    // marks.
    report.vanished = {{",", 3},    {"(", 1},    {" ", 2},        {"\t", 1},
                       {"\xff", 1}, {"\x07", 1}, {"\xc2\x85", 1}, {"\xc2\xa0", 1}};
    report.accentsFolded = {{"é", "E", 2}};
    report.upperCased = 12;
    report.digitsToLetters = {{"8", "D", 1}};
    report.lineBreaks = 2;
    report.sentenceEnds = {{"?", 1}, {"!", 4}};
    report.wordBreaks = {{"'", 2}, {"\b", 1}};
    // Quoted characters stand between U+2068 and U+2069, which isolate their writing direction
    // from the sentence around them. The named ones have neither quotes nor isolates.
    EXPECT_EQ(lossReportText(report),
              "Caractères disparus : 3 × «\u2068,\u2069», 1 × «\u2068(\u2069», 2 × espace, 1 × "
              "tabulation, "
              "1 × octet invalide 0xFF, 1 × caractère de contrôle U+0007, "
              "1 × caractère de contrôle U+0085, 1 × espace insécable\n"
              "Lettres accentuées remplacées : 2 × «\u2068é\u2069» → «\u2068E\u2069»\n"
              "Lettres mises en majuscules : 12\n"
              "Chiffres changés en lettres : 1 × «\u20688\u2069» → «\u2068D\u2069»\n"
              "Retours à la ligne changés en fins de phrase : 2\n"
              "Signes changés en fins de phrase : 1 × «\u2068?\u2069», 4 × «\u2068!\u2069»\n"
              "Signes changés en séparations entre deux mots : 2 × «\u2068'\u2069», 1 × retour "
              "arrière\n");
}

} // namespace
} // namespace talvirance
