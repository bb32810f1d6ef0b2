// The coding and key commands of talvirance-cli, run as a separate process.

#include "engine/coding/pipelines.h"
#include "process.h"
#include "run_cli.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace clitest;

// One run of the tool and what it must give. Standard output is compared whole, while errContains
// is only searched for in stderr.
struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int exitCode;
    std::string out;
    std::string errContains; // empty: stderr must be empty
};

// Test names instead of byte dumps in the output.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A key is the arrival's rank minus the start's, negated by --decodage: K is 11, so K to 7 gives
// -4, and Z to -25 gives -51. A number as the arrival adds --nombres. Shifts wrap: with -1, a (1)
// becomes 26. --chiffres mirrors digits, so 1 gives 8 and 3 gives 6. InvalidBeforeRefusal has both
// a digit and a bad byte and expects exit code 2, so the UTF-8 check comes before the coder's
// refusal. "\xFF" stands in a literal of its own because the hex escape would otherwise take in
// the letters abc.
const Case kCases[] = {
    // Morse
    {"MorseSos", {"morse"}, "SOS", 0, R"(...\---\...\)", ""},
    {"MorseSwap", {"morse", "--intervertir"}, "SOS", 0, R"(---\...\---\)", ""},
    {"MorseBinaryLook", {"morse", "--binaire"}, "SOS", 0, R"(000\111\000\)", ""},
    {"MorseBothOptions", {"morse", "--intervertir", "--binaire"}, "SOS", 0, R"(111\000\111\)", ""},
    {"MorseLineBreak", {"morse"}, "Salut !\r\nOui", 0, R"(...\.-\.-..\..-\-\\\---\..-\..\)", ""},
    {"MorseAccentsAndQuestion",
     {"morse"},
     "Bonjour. Ça va ?",
     0,
     R"(-...\---\-.\.---\---\..-\.-.\\\-.-.\.-\\...-\.-\\\)",
     ""},
    {"MorseEmpty", {"morse"}, "", 0, "", ""},
    // Shifts and numbers
    {"DecalageWithoutNumbers", {"decalage", "--decalage", "10"}, "Bonjour", 0, "Lyxtyeb", ""},
    {"DecalageComposesDecomposedAccents",
     {"decalage", "--decalage", "1"},
     "E\u0301le\u0300ve",
     0,
     "Fmfwf",
     ""},
    {"DecalageSpacesAroundShift", {"decalage", "--decalage", " 3 "}, "abc", 0, "def", ""},
    {"DecalageNumbersCoding",
     {"decalage", "--decalage", "-1", "--nombres"},
     "Le chat.",
     0,
     R"(11\4\\2\7\26\19\\\)",
     ""},
    {"DecalageNumbersDecoding",
     {"decalage", "--decalage", "4", "--nombres"},
     R"(7\8\9\)",
     0,
     R"(K\L\M\)",
     ""},
    {"DecalageRefusedText",
     {"decalage", "--decalage", "abc"},
     "abc",
     1,
     "",
     "Décalage incorrect !!"},
    {"DecalageRefusedEmpty", {"decalage", "--decalage", ""}, "abc", 1, "", "Décalage incorrect !!"},
    {"DecalageRefusedOutOfRange",
     {"decalage", "--decalage", "40000"},
     "abc",
     1,
     "",
     "Décalage incorrect !!"},
    // Reversed alphabet
    {"InverseLetters", {"inverse"}, "Abc 123 xyZ", 0, "Zyx 123 cbA", ""},
    {"InverseDigits", {"inverse", "--chiffres"}, "Abc 123 xyZ", 0, "Zyx 876 cbA", ""},
    {"InverseFoldsAndTrims", {"inverse"}, "  Été  ", 0, "Vgv", ""},
    {"InverseKeepsCrLfAndOtherScripts", {"inverse"}, "Ab\r\n✓ cd", 0, "Zy\r\n✓ xw", ""},
    // Reversed text
    {"RenverseLines", {"renverse"}, "Bonjour\r\nles scouts", 0, "stuocs sel\r\nruojnoB", ""},
    {"RenverseLoneCarriageReturn", {"renverse"}, "A\r\r\nB", 0, "B\r\n\rA", ""},
    {"RenverseWholeCharacters", {"renverse"}, "é✓😀", 0, "😀✓é", ""},
    {"RenverseEmpty", {"renverse"}, "", 0, "", ""},
    // Binary
    {"BinairePlain", {"binaire"}, "Abc", 0, R"(1\10\11\)", ""},
    {"BinaireSwap", {"binaire", "--intervertir"}, "Abc", 0, R"(0\01\00\)", ""},
    {"BinaireMorseLook", {"binaire", "--morse"}, "Abc", 0, R"(-\-.\--\)", ""},
    {"BinaireBothOptions", {"binaire", "--intervertir", "--morse"}, "Abc", 0, R"(.\.-\..\)", ""},
    {"BinaireRefusesDigits",
     {"binaire"},
     "Abc 1",
     1,
     "",
     "Le message à coder comporte des caractères numériques !!"},
    // Input that is not UTF-8: refused before anything is written, whatever the command.
    {"InvalidLeadByte",
     {"renverse"},
     "\xFF"
     "abc",
     2,
     "",
     "position 0"},
    {"InvalidInsideText", {"morse"}, "SOS \xC3(", 2, "", "position 4"},
    {"TruncatedAtEnd", {"inverse"}, "abc\xE2\x82", 2, "", "position 3"},
    {"InvalidBeforeRefusal", {"binaire"}, "1\x80", 2, "", "position 1"},
    // Keys
    {"CleCodageNumbers", {"cle", "K", "7"}, "", 0, "--decalage -4 --nombres\n", ""},
    {"CleDecodageNumbers", {"cle", "K", "7", "--decodage"}, "", 0, "--decalage 4 --nombres\n", ""},
    {"CleCodageLetters", {"cle", "A", "K"}, "", 0, "--decalage 10\n", ""},
    {"CleDecodageLetters", {"cle", "C", "D", "--decodage"}, "", 0, "--decalage -1\n", ""},
    {"CleNegativeArrival", {"cle", "Z", "-25"}, "", 0, "--decalage -51 --nombres\n", ""},
    {"CleNumberStart", {"cle", "0", "Z", "--decodage"}, "", 0, "--decalage -26\n", ""},
    {"CleZeroShift", {"cle", "a", "A"}, "", 0, "--decalage 0\n", ""},
    {"CleBadStart", {"cle", "É", "A"}, "", 1, "", "Valeur de départ incorrecte"},
    {"CleBadArrival", {"cle", "A", ""}, "", 1, "", "Valeur d'arrivée incorrecte"},
    // Misuse
    {"UnknownOption", {"morse", "--chiffres"}, "SOS", 2, "", "option inconnue « --chiffres »"},
    {"UnknownCommand", {"chiffrer"}, "SOS", 2, "", "commande inconnue « chiffrer »"},
    {"ShiftMissing", {"decalage"}, "abc", 2, "", "Essayez « talvirance-cli help decalage »"},
};

class RunCli : public testing::TestWithParam<Case> {};

TEST_P(RunCli, WritesTheCodeOrTheError) {
    const Case& c = GetParam();
    const Outcome outcome = runCli(c.args, c.input);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.out, c.out);
    // An empty errContains needs this branch: searching for an empty string succeeds at position 0
    // and would let any stray output on stderr pass.
    if (c.errContains.empty())
        EXPECT_EQ(outcome.err, "");
    else
        EXPECT_NE(outcome.err.find(c.errContains), std::string::npos) << outcome.err;
}

// The row's name becomes the last part of the test's name, so GoogleTest needs it unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Commands, RunCli, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunCliHelp, PrintsTheFrenchUsageOfEveryCommand) {
    const Outcome help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    // Looks for fragments, so the rest of the help can be reworded. The last one holds a line
    // break and therefore also fixes where that line wraps.
    for (const char* word :
         {"Usage : talvirance-cli", "morse", "decalage --decalage TEXTE", "inverse", "renverse",
          "binaire", "cle DEPART ARRIVEE", "--rapport",
          "demorse [--intervertir] [--binaire] [--auto]",
          "debinaire [--intervertir] [--morse] [--auto]", "le code de sortie reste 0",
          "trouver-cle [--nombres]", "FICHIER",
          "Codes de sortie : 0 réussite ; 1 message refusé, ou aucun Morse entendu ;\n2"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    // The other spellings are compared with the whole --help text, so the fragments need no second
    // search.
    EXPECT_EQ(runCli({"help"}).out, help.out);
    EXPECT_EQ(runCli({"-h"}).out, help.out);
}

// A file on stdin is read from where its descriptor stands, as a pipe would be.
TEST(RunCliFileInput, StartsAtTheFilePosition) {
    TempFile in;
    in.write("skipped SOS");
    // "skipped " is eight bytes, so the descriptor stands on the S of SOS. A run that went back to
    // the start of the file would code "skipped" as well.
    in.seek(8);
    const Outcome outcome = runCliWithStdin({"morse"}, in.fd());
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, R"(...\---\...\)");
}

TEST(RunCliErrors, FailedWrite) {
    const int full = clitest::os::openFullDevice();
    if (full < 0)
        GTEST_SKIP() << "no device here whose writes all fail, as /dev/full does";
    TempFile in;
    in.write("SOS");
    // The device becomes the tool's standard output, so the coding succeeds and only the writing
    // fails. Exit code 3 keeps this apart from a refused message (1) and misuse (2).
    const Outcome diskFull = runCliWithStdin({"morse"}, in.fd(), full);
    clitest::os::closeFd(full);
    EXPECT_EQ(diskFull.exitCode, 3);
    EXPECT_NE(diskFull.err.find("écriture sur la sortie standard impossible"), std::string::npos)
        << diskFull.err;
}

TEST(RunCliErrors, UnreadableInput) {
    // A directory can be opened but reading from it fails, which gives a read error without a
    // faulty disk.
    const int directory = clitest::os::openDirectory();
    ASSERT_GE(directory, 0);
    const Outcome unreadable = runCliWithStdin({"renverse"}, directory);
    clitest::os::closeFd(directory);
    EXPECT_EQ(unreadable.exitCode, 3);
    EXPECT_EQ(unreadable.out, "");
    EXPECT_NE(unreadable.err.find("lecture de l'entrée standard impossible"), std::string::npos)
        << unreadable.err;
}

// Several megabytes through a pipe: the input grows past its first block and the output
// leaves in many pieces, and still matches the whole-string pipeline byte for byte.
TEST(RunCliLargeInput, MatchesTheWholeStringPipeline) {
    // The repeated text mixes two-byte letters, CR LF and runs of spaces, marks and backslashes:
    // sequences that would come out wrong if one were cut between two blocks and its halves were
    // coded apart.
    std::string message;
    while (message.size() < 3'000'000)
        message += "Élève à l'école. Ça va ?\r\n  Oui !!! \\\\ ";
    const talvirance::CodeTables tables = talvirance::CodeTables::built();

    const Outcome morse = runCli({"morse", "--binaire"}, message, Stdin::Pipe);
    EXPECT_EQ(morse.exitCode, 0);
    // OptAppBinaire has to match the --binaire given above. EXPECT_TRUE on the comparison keeps
    // megabytes of text out of a failure report, which EXPECT_EQ would print.
    EXPECT_EQ(morse.out, talvirance::ValiderMorse(tables, message, {.OptAppBinaire = true}).text);

    const Outcome renverse = runCli({"renverse"}, message, Stdin::Pipe);
    EXPECT_EQ(renverse.exitCode, 0);
    // Reversing twice gives the message back, because characters and CR LF pairs are moved whole.
    // This checks the large output without computing the reversed text here.
    EXPECT_EQ(runCli({"renverse"}, renverse.out).out, message);
}

// A command that never reads its input, or stops early, leaves the rest of a large piped
// input unread: the run must still end, with the command's own result.
TEST(RunCliLargeInput, LeftUnreadEndsTheRunAllTheSame) {
    // Four million bytes are far more than a pipe normally holds, so the writing side is still
    // busy when the command ends and has to cope with a reader that is gone.
    const std::string unread(4'000'000, 'a');
    const Outcome key = runCli({"cle", "K", "7"}, unread, Stdin::Pipe);
    EXPECT_EQ(key.exitCode, 0);
    // The key's value is fixed by the CleCodageNumbers row; this test only needs the run to end
    // with something written.
    EXPECT_FALSE(key.out.empty());
}

} // namespace
