// trouver-cle: the keys of a shift-coded message, ranked by talvirance-cli.

#include "run_cli.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace clitest;

// A final line break adds no empty entry, so 26 lines ended by a break count as 26, and empty
// output gives none. A carriage return stays in its line, where a test can still see it.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// A message coded through the tool, then its key looked for by it.
struct KnownKey {
    // Becomes the test's name in the instantiation below, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> codeArgs;
    std::vector<std::string> findArgs;
    std::string message;
    // The start letter of the scout key is the one the shift brings to A, or to rank 1 with
    // numbers. With 20, G is letter 7 and 7 + 20 = 27 wraps to 1, hence G->A, shown as -6 because
    // 20 - 26 = -6.
    std::string firstLine;
};

void PrintTo(const KnownKey& c, std::ostream* os) {
    *os << c.name;
}

// The accent is lost in the coding, so the readings hold a plain "a". With numbers the hyphen and
// comma go too, and the exclamation mark comes back as a full stop.
const std::string kMessage = "Rendez-vous à 14 h au local, demain matin !";

// Built from kMessage, which must stay above it: dynamic initialization within one source file
// runs from top to bottom.
const KnownKey kKnownKeys[] = {
    {"Shift",
     {"decalage", "--decalage", "7"},
     {"trouver-cle"},
     kMessage,
     "--decalage 7\tA->H\tRendez-vous a 14 h au local, demain matin !"},
    {"NegativeShift",
     {"decalage", "--decalage", "-4"},
     {"trouver-cle"},
     kMessage,
     "--decalage -4\tE->A\tRendez-vous a 14 h au local, demain matin !"},
    {"ShiftBeyondThirteen",
     {"decalage", "--decalage", "20"},
     {"trouver-cle"},
     kMessage,
     "--decalage -6\tG->A\tRendez-vous a 14 h au local, demain matin !"},
    // The options that "cle K 7" prints.
    {"NumbersNegativeShift",
     {"decalage", "--decalage", "-4", "--nombres"},
     {"trouver-cle", "--nombres"},
     kMessage,
     "--decalage -4 --nombres\tE->1\tRENDEZVOUS A 14 H AU LOCAL DEMAIN MATIN."},
    {"NumbersShift",
     {"decalage", "--decalage", "10", "--nombres"},
     {"trouver-cle", "--nombres"},
     kMessage,
     "--decalage 10 --nombres\tA->11\tRENDEZVOUS A 14 H AU LOCAL DEMAIN MATIN."},
    {"EmptyMessage", {"decalage", "--decalage", "0"}, {"trouver-cle"}, "", "--decalage 0\tA->A\t"},
};

class TrouverCle : public testing::TestWithParam<KnownKey> {};

TEST_P(TrouverCle, RanksTheKeyUsedFirst) {
    const KnownKey& c = GetParam();
    const Outcome coded = runCli(c.codeArgs, c.message);
    // The second run reads the output of the first, so a failed coding must stop the test here
    // instead of showing up as a wrong ranking.
    ASSERT_EQ(coded.exitCode, 0) << coded.err;
    const Outcome found = runCli(c.findArgs, coded.out);
    EXPECT_EQ(found.exitCode, 0);
    EXPECT_EQ(found.err, "");
    const std::vector<std::string> lines = linesOf(found.out);
    // Checked with ASSERT because front() on an empty vector is undefined.
    ASSERT_EQ(lines.size(), 26u) << found.out;
    EXPECT_EQ(lines.front(), c.firstLine);
}

INSTANTIATE_TEST_SUITE_P(Messages, TrouverCle, testing::ValuesIn(kKnownKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// Every line holds three fields, the 26 keys each once, and the text on one line: line breaks
// and tabs as spaces, cut after 60 characters (not bytes).
TEST(TrouverCleLines, ThreeFieldsEachKeyOnceTextOnOneLine) {
    // The carriage return and line feed pair must give one space, not two. The text before the
    // check marks then takes 25 characters and leaves room for 35 of the 50 marks; a cut at 60
    // bytes would keep only 11, at three bytes each.
    std::string message = "Un\r\ndeux\ttrois\rquatre\nfin ";
    for (int i = 0; i < 50; ++i)
        message += "✓";
    const Outcome found = runCli({"trouver-cle"}, message);
    ASSERT_EQ(found.exitCode, 0);
    // Tested on the raw output, since linesOf gives the same lines with or without the last break.
    EXPECT_TRUE(found.out.ends_with('\n'));
    std::set<std::string> options;
    std::string unshifted;
    for (const std::string& line : linesOf(found.out)) {
        const std::size_t firstTab = line.find('\t');
        // With no tab at all, firstTab is npos and adding 1 wraps to 0. The search then starts
        // over and fails again, so the assertion below catches a line with no tab as well as one
        // with a single tab.
        const std::size_t secondTab = line.find('\t', firstTab + 1);
        ASSERT_NE(secondTab, std::string::npos) << line;
        EXPECT_EQ(line.find('\t', secondTab + 1), std::string::npos) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        options.insert(line.substr(0, firstTab));
        if (line.starts_with("--decalage 0\t"))
            unshifted = line;
    }
    // The count alone would accept 26 wrong options; the loop below pins them to -12 through 13.
    EXPECT_EQ(options.size(), 26u);
    for (int shift = -12; shift <= 13; ++shift)
        EXPECT_TRUE(options.contains("--decalage " + std::to_string(shift))) << shift;
    std::string expected = "--decalage 0\tA->A\tUn deux trois quatre fin ";
    for (int i = 0; i < 35; ++i)
        expected += "✓";
    EXPECT_EQ(unshifted, expected);
}

// Only the start of a message is ranked, but all of it is read and checked first: past a piece
// of the input, a bad byte still leaves standard output empty.
TEST(TrouverCleLines, RanksTheStartOfALongMessageAndChecksAllOfIt) {
    // A shift works on each letter alone, so one coded sentence repeated makes a long message with
    // a single key.
    const std::string sentence =
        runCli({"decalage", "--decalage", "3"}, "Rendez-vous au camp des Castors. ").out;
    std::string message;
    while (message.size() < (9 << 20))
        message += sentence;
    const Outcome whole = runCli({"trouver-cle"}, message, Stdin::Pipe);
    ASSERT_EQ(whole.exitCode, 0);
    EXPECT_TRUE(whole.out.starts_with("--decalage 3\tA->D\tRendez-vous au camp des Castors."))
        << whole.out;
    // The first 200,000 bytes alone must give the same output, so what follows them has no part in
    // the ranking. The text is plain ASCII, so the cut cannot split a character.
    EXPECT_EQ(whole.out, runCli({"trouver-cle"}, message.substr(0, 200'000)).out);

    // The byte 0xFF occurs nowhere in valid UTF-8. Appended last, its offset is the length of the
    // message before it.
    const Outcome bad = runCli({"trouver-cle"}, message + "\xFF", Stdin::Pipe);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.out, "");
    // The space after the number keeps a longer number with the same first digits from matching.
    EXPECT_NE(bad.err.find("position " + std::to_string(message.size()) + " "), std::string::npos)
        << bad.err;
}

// In the first case two digits and a backslash take offsets 0 to 2, so the error names 3, where
// the unfinished character starts, and not the end of the input.
const CliCase kErrors[] = {
    {"InvalidUtf8",
     {"trouver-cle", "--nombres"},
     "11\\\xE2\x82",
     2,
     "",
     "talvirance-cli : l'entrée n'est pas du texte UTF-8 valide : octet invalide à la position 3 "
     "(la première position est 0)\n"},
    {"ShiftOption",
     {"trouver-cle", "--decalage", "3"},
     "abc",
     2,
     "",
     "talvirance-cli : option inconnue « --decalage » pour la commande trouver-cle\nEssayez « "
     "talvirance-cli help trouver-cle ».\n"},
};

class TrouverCleErrors : public testing::TestWithParam<CliCase> {};

TEST_P(TrouverCleErrors, WritesNothingButTheError) {
    expectRun(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Misuse, TrouverCleErrors, testing::ValuesIn(kErrors), cliCaseName);

} // namespace
