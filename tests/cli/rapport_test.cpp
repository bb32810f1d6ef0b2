// --rapport: what each code dropped or changed, on standard error after the code.

#include "run_cli.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace clitest;

struct Report {
    const char* name;
    std::vector<std::string> args; // without --rapport
    std::string report;
};

void PrintTo(const Report& c, std::ostream* os) {
    *os << c.name;
}

// Vanished characters, accents, small letters, digits, a line break and a sentence mark.
const std::string kMessage = "Ça, va (oui) !\r\nÉté 42";

const std::string kVanished =
    "Caractères disparus : 1 × «\u2068,\u2069», 1 × «\u2068(\u2069», 1 × «\u2068)\u2069»\n";
const std::string kAccentsInCapitals =
    "Lettres accentuées remplacées : 1 × «\u2068Ç\u2069» → «\u2068C\u2069», 1 × «\u2068É\u2069» → "
    "«\u2068E\u2069», 1 × «\u2068é\u2069» → «\u2068E\u2069»\n";
const std::string kAccentsKeepingCase =
    "Lettres accentuées remplacées : 1 × «\u2068Ç\u2069» → «\u2068C\u2069», 1 × «\u2068É\u2069» → "
    "«\u2068E\u2069», 1 × «\u2068é\u2069» → «\u2068e\u2069»\n";
const std::string kCapitals = "Lettres mises en majuscules : 7\n";
const std::string kSentenceEnds = "Retours à la ligne changés en fins de phrase : 1\n"
                                  "Signes changés en fins de phrase : 1 × «\u2068!\u2069»\n";

const Report kReports[] = {
    {"Morse", {"morse", "--binaire"}, kVanished + kAccentsInCapitals + kCapitals + kSentenceEnds},
    {"Decalage", {"decalage", "--decalage", "3"}, kAccentsKeepingCase},
    {"DecalageNumbers",
     {"decalage", "--nombres", "--decalage", "3"},
     kVanished + kAccentsKeepingCase + kCapitals +
         "Chiffres changés en lettres : 1 × «\u20684\u2069» → «\u2068G\u2069», " +
         "1 × «\u20682\u2069» → «\u2068E\u2069»\n" + kSentenceEnds},
    {"Inverse", {"inverse", "--chiffres"}, kAccentsKeepingCase},
    {"Renverse", {"renverse"}, "Le code n'a rien perdu ni changé.\n"},
};

class RapportAfterCode : public testing::TestWithParam<Report> {};

// The code is the same as without the report, which follows it on stderr.
TEST_P(RapportAfterCode, LeavesTheCodeAsItIs) {
    const Report& c = GetParam();
    std::vector<std::string> withReport = c.args;
    withReport.emplace_back("--rapport");
    const Outcome reported = runCli(withReport, kMessage);
    EXPECT_EQ(reported.exitCode, 0);
    EXPECT_EQ(reported.out, runCli(c.args, kMessage).out);
    EXPECT_EQ(reported.err, c.report);
}

INSTANTIATE_TEST_SUITE_P(Codes, RapportAfterCode, testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// The binary code refuses the digits of kMessage: it gets its own message.
TEST(RapportBinaire, ReportsWhatTheCodeChanged) {
    const Outcome reported = runCli({"binaire", "--rapport"}, "Ça va ?\nOui");
    EXPECT_EQ(reported.exitCode, 0);
    EXPECT_EQ(reported.out, runCli({"binaire"}, "Ça va ?\nOui").out);
    EXPECT_EQ(reported.err,
              "Lettres accentuées remplacées : 1 × «\u2068Ç\u2069» → «\u2068C\u2069»\n"
              "Lettres mises en majuscules : 5\n"
              "Retours à la ligne changés en fins de phrase : 1\n"
              "Signes changés en fins de phrase : 1 × «\u2068?\u2069»\n");
}

// A refusal says why once, as without the report, and writes no code.
const CliCase kRefusals[] = {
    {"Binaire",
     {"binaire", "--rapport"},
     kMessage,
     1,
     "",
     "talvirance-cli : Le message à coder comporte des caractères numériques !!\n"},
    {"Decalage",
     {"decalage", "--rapport", "--decalage", "trois"},
     kMessage,
     1,
     "",
     "talvirance-cli : Décalage incorrect !!\n"},
};

class RapportRefused : public testing::TestWithParam<CliCase> {};

TEST_P(RapportRefused, GivesTheRefusalOnce) {
    expectRun(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Codes, RapportRefused, testing::ValuesIn(kRefusals), cliCaseName);

} // namespace
