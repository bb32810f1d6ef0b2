// talvirance-cli fiche, run as a separate process: refusals and bad input exactly as the
// coding commands give them, an output file that cannot be written, and a PDF that reads
// back, through poppler's tools, as the code the coding command writes.

#include "run_cli.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

using namespace clitest;
namespace fs = std::filesystem;

// A folder of its own for each test run, removed afterwards: builds running at once never
// share one.
class FicheTest : public testing::Test {
protected:
    FicheTest() {
        // mkdtemp replaces the six X in place, which is why the pattern is a writable string and
        // holds the folder's real name afterwards.
        std::string pattern = (fs::temp_directory_path() / "talvirance-fiche-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        // EXPECT, because ASSERT returns from the function and cannot be used in a constructor.
        EXPECT_FALSE(folder.empty());
    }
    ~FicheTest() override { fs::remove_all(folder); }

    std::string path(const char* name) const { return (folder / name).string(); }

    fs::path folder;
};

// Standard output of `command`, a poppler tool on a file; nothing when the tool is missing.
std::string poppler(const std::string& command) {
    // The command goes through a shell, so callers quote the paths in it. A missing tool still
    // gives a pipe, one that ends at once: the result is then an empty string, not an error.
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    std::string out;
    char buffer[4096];
    // Testing `pipe` first makes a failed popen skip the loop. fread returns 0 at the end of the
    // output, which ends it.
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    if (pipe)
        pclose(pipe);
    return out;
}

bool havePoppler() {
    // A missing tool makes the shell end with 127, so the result is 0 only when both tools could
    // be run.
    return std::system("pdftotext -v > /dev/null 2>&1") == 0 &&
           std::system("pdfinfo -v > /dev/null 2>&1") == 0;
}

std::string withoutBlanks(std::string text) {
    // pdftotext breaks lines where the page does, so a long code is found in its text only once
    // the blanks are gone. The unsigned char matters: isspace is undefined for the negative values
    // that UTF-8 bytes can have as plain char.
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    return text;
}

// Each row is run as "fiche" and as the coding command it names: the refusal is the same.
struct RefusalCase {
    const char* name;
    std::vector<std::string> coding;
    std::string input;
    int exitCode;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes WithParamInterface and not TestWithParam, which would bring in testing::Test a second time
// beside the one FicheTest derives from.
class FicheRefusal : public FicheTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(FicheRefusal, IsTheCodingCommandsAndWritesNoFile) {
    const RefusalCase& c = GetParam();
    std::vector<std::string> args{"fiche"};
    args.insert(args.end(), c.coding.begin(), c.coding.end());
    // These options are valid, so the row's own words are the only cause of the refusal. path()
    // only builds a name; nothing exists there before the run.
    args.insert(args.end(), {"--aide", "-o", path("fiche.pdf")});
    const Outcome fiche = runCli(args, c.input);
    const Outcome coding = runCli(c.coding, c.input);
    EXPECT_EQ(fiche.exitCode, c.exitCode);
    // Both comparisons are needed: the row fixes the expected code, and this one ties fiche to the
    // coding command, so the two cannot drift apart or go wrong together unnoticed.
    EXPECT_EQ(fiche.exitCode, coding.exitCode);
    EXPECT_EQ(fiche.err, coding.err);
    EXPECT_EQ(fiche.out, "");
    EXPECT_TRUE(fs::is_empty(folder));
}

INSTANTIATE_TEST_SUITE_P(
    Fiche, FicheRefusal,
    testing::Values(RefusalCase{"DigitInBinary", {"binaire"}, "Rendez-vous a 8 h", 1},
                    RefusalCase{"ShiftNotANumber", {"decalage", "--decalage", "abc"}, "abc", 1},
                    RefusalCase{"InvalidUtf8", {"morse"}, "SOS \xff", 2},
                    RefusalCase{"UnknownOption", {"morse", "--chiffres"}, "SOS", 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct MisuseCase {
    const char* name;
    std::vector<std::string> args;
    // The message alone: the test adds the program's name before it and the line pointing to the
    // help of fiche after it.
    std::string err;
};

void PrintTo(const MisuseCase& c, std::ostream* os) {
    *os << c.name;
}

class FicheMisuse : public FicheTest, public testing::WithParamInterface<MisuseCase> {};

TEST_P(FicheMisuse, SaysWhatIsWrong) {
    const Outcome outcome = runCli(GetParam().args, "SOS");
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err,
              "talvirance-cli : " + GetParam().err + "\nEssayez « talvirance-cli help fiche ».\n");
    EXPECT_TRUE(fs::is_empty(folder));
}

// The output is a plain "x.pdf" because these rows are built before any test has its folder. In
// NoTitle, --titre comes last so that no word is left to serve as its value.
INSTANTIATE_TEST_SUITE_P(
    Fiche, FicheMisuse,
    testing::Values(
        MisuseCase{
            "NoOutput", {"fiche", "morse"}, "la commande fiche demande l'option -o FICHIER.pdf"},
        MisuseCase{
            "NoCode",
            {"fiche", "-o", "x.pdf"},
            "la commande fiche attend un code : morse, decalage, inverse, renverse ou binaire"},
        MisuseCase{
            "NotACode",
            {"fiche", "cle", "K", "7", "-o", "x.pdf"},
            "la commande fiche attend un code : morse, decalage, inverse, renverse ou binaire"},
        MisuseCase{"ThreeCopies",
                   {"fiche", "morse", "--exemplaires", "3", "-o", "x.pdf"},
                   "l'option --exemplaires attend 1, 2 ou 4, pas « 3 »"},
        MisuseCase{"OtherPaper",
                   {"fiche", "morse", "--papier", "a5", "-o", "x.pdf"},
                   "l'option --papier attend a4 ou letter, pas « a5 »"},
        MisuseCase{"NoTitle",
                   {"fiche", "morse", "-o", "x.pdf", "--titre"},
                   "l'option --titre attend une valeur"},
        MisuseCase{"Report",
                   {"fiche", "morse", "--rapport", "-o", "x.pdf"},
                   "option inconnue « --rapport » pour la commande fiche"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FicheTest, AnOutputThatCannotBeWrittenIsAnOutputError) {
    // A folder that does not exist makes the creation fail for every user, root included, where a
    // write-protected one would not.
    const std::string output = path("absent/fiche.pdf");
    const Outcome outcome = runCli({"fiche", "morse", "-o", output}, "SOS");
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_EQ(outcome.err, "talvirance-cli : le fichier « " + output +
                               " » ne peut pas être créé : vérifiez que le dossier existe et "
                               "que vous avez le droit d'y écrire\n");
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FicheTest, WritesThePdfOfTheCodeInPlaceOfAnyOlderFile) {
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext or pdfinfo missing: install poppler-utils";
    const std::string message = "Rendez-vous au chalet ce soir, avec une lampe.";
    const std::string output = path("fiche.pdf");
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before the tool starts.
    std::ofstream(output) << "un ancien fichier";
    const Outcome outcome =
        runCli({"fiche", "morse", "--intervertir", "--titre", "Pour les Castors", "--aide",
                "--exemplaires", "2", "--solution", "--papier", "letter", "-o", output},
               message);
    // Stops here on failure, since there would be no new PDF for the checks below to read.
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    // A single entry: the older file was replaced under its own name and no working file stays
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    const std::string info = poppler("pdfinfo '" + output + "'");
    EXPECT_NE(info.find("Title:           Pour les Castors\n"), std::string::npos) << info;
    // Letter paper is 8.5 by 11 inches, at 72 points an inch.
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    const std::string text = withoutBlanks(poppler("pdftotext '" + output + "' -"));
    // Searched for as it is in a text stripped of blanks, which works because the Morse code holds
    // none. The options that change the code must match those given to fiche.
    const std::string code = runCli({"morse", "--intervertir"}, message).out;
    const std::size_t first = text.find(code);
    EXPECT_NE(first, std::string::npos) << text;
    // Starts one character after the first match, so the same copy is not counted twice.
    EXPECT_NE(text.find(code, first + 1), std::string::npos) << "two copies";
    EXPECT_NE(text.find("AlphabetMorse"), std::string::npos);
    EXPECT_NE(text.find("RENDEZ-VOUSAUCHALETCESOIR,AVECUNELAMPE."), std::string::npos);
}

} // namespace
