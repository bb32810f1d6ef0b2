// braille and debraille, run as a separate process.

#include "run_cli.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace clitest;

// A row gives its name, the arguments, standard input, then the expected exit code, output and
// error text. Losses are reported on standard error with exit code 0, whereas a bad option gives
// 2. In UnknownCells both ⣿ and the final ⠨, which has no letter after it, are kept and counted,
// hence 2.
const CliCase kCases[] = {
    {"Sentence", {"braille"}, "Le 2e camp, à Noël !", 0, "⠨⠇⠑ ⠠⠣⠑ ⠉⠁⠍⠏⠂ ⠷ ⠨⠝⠕⠫⠇ ⠖", ""},
    {"Report",
     {"braille", "--rapport"},
     " «Ñ» ✓",
     0,
     "⠶⠨⠝⠶ ",
     "Caractères disparus : 1 × espace, 1 × «\u2068✓\u2069»\n"
     "Lettres accentuées remplacées : 1 × «\u2068Ñ\u2069» → «\u2068N\u2069»\n"
     "Signes remplacés : 1 × «\u2068«\u2069» → «\u2068\"\u2069», "
     "1 × «\u2068»\u2069» → «\u2068\"\u2069»\n"},
    {"ReadBack", {"debraille"}, "⠨⠇⠑⠀⠠⠣⠑ ⠉⠁⠍⠏", 0, "Le 2e camp", ""},
    {"UnknownCells",
     {"debraille"},
     "⠁⣿⠨",
     0,
     "a⣿⠨",
     "2 cellules braille qui ne se lisent pas, gardées telles quelles dans le texte\n"},
    {"BadOption",
     {"braille", "--chiffres"},
     "",
     2,
     "",
     "talvirance-cli : option inconnue « --chiffres » pour la commande braille\n"
     "Essayez « talvirance-cli help braille ».\n"},
};

class BrailleRun : public testing::TestWithParam<CliCase> {};

TEST_P(BrailleRun, GivesItsOutputAndExitCode) {
    expectRun(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Commands, BrailleRun, testing::ValuesIn(kCases), cliCaseName);

// What braille writes, debraille reads back as the message braille read.
TEST(BrailleRun, DebrailleGivesTheMessageBack) {
    // Mixes digits, accented capitals, a ligature and a CRLF, all of which must come back byte for
    // byte.
    const std::string message = "Rendez-vous à 14 h 30 près du CHÊNE creux ; l'Équipe Œdipe ?\r\n"
                                "Oui (si possible).";
    const Outcome coded = runCli({"braille"}, message);
    // Stops here on failure, because reading back the output of a failed run would prove nothing.
    ASSERT_EQ(coded.exitCode, 0);
    const Outcome read = runCli({"debraille"}, coded.out);
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.out, message);
    EXPECT_EQ(read.err, "");
}

} // namespace
