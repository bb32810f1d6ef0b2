// talvirance-cli fiche, run as a separate process: refusals and bad input exactly as the
// coding commands give them, an output file that cannot be written, and a PDF that reads
// back, through poppler's tools, as the code the coding command writes.

#include "process.h"
#include "run_cli.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

using namespace clitest;
namespace fs = std::filesystem;

// A folder of its own for each test run, removed afterwards: builds running at once never
// share one.
class FicheTest : public testing::Test {
protected:
    // mkdtemp creates the folder and writes its final name over the XXXXXX, so it needs a writable
    // buffer, hence the std::string. It returns null on failure, which leaves folder empty. The
    // check is an EXPECT because ASSERT macros return from the function and cannot be used in a
    // constructor.
    FicheTest() {
        std::string pattern = (fs::temp_directory_path() / "talvirance-fiche-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        EXPECT_FALSE(folder.empty());
    }
    ~FicheTest() override { fs::remove_all(folder); }

    std::string path(const char* name) const { return (folder / name).string(); }

    // Starts empty, and several tests end by checking that it still is. A test that puts a helper
    // file here has to check for the sheet alone instead.
    fs::path folder;
};

// Standard output of `command` (a poppler tool on a file), run by the shell; nothing when the
// tool is missing.
std::string poppler(const std::string& command) {
    // The command's own errors are dropped and its exit status is not looked at, so a failure
    // shows up as missing text in the caller's checks. When popen itself fails, the loop is
    // skipped and the result is empty.
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    if (pipe)
        pclose(pipe);
    return out;
}

// The shell returns a non-zero status for a command it cannot find, so both tools must be
// installed. Tests that read a PDF back skip themselves without them; the refusals need neither.
bool havePoppler() {
    return std::system("pdftotext -v > /dev/null 2>&1") == 0 &&
           std::system("pdfinfo -v > /dev/null 2>&1") == 0;
}

// pdftotext breaks lines where the page does. Taking the blanks out of both sides lets a long code
// be found however the sheet wraps it.
std::string withoutBlanks(std::string text) {
    // isspace is undefined for negative values, which a plain char can take for the bytes of
    // accented letters; unsigned char avoids that.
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

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time, since FicheTest already derives from it.
class FicheRefusal : public FicheTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(FicheRefusal, IsTheCodingCommandsAndWritesNoFile) {
    const RefusalCase& c = GetParam();
    std::vector<std::string> args{"fiche"};
    args.insert(args.end(), c.coding.begin(), c.coding.end());
    // These options belong to the sheet, so they are left out of the coding command's run. They
    // come after the coding arguments, and the error must not change because of them.
    args.insert(args.end(), {"--aide", "-o", path("fiche.pdf")});
    const Outcome fiche = runCli(args, c.input);
    const Outcome coding = runCli(c.coding, c.input);
    EXPECT_EQ(fiche.exitCode, c.exitCode);
    // The code is compared with the row as well as with the other command, so that both going
    // wrong in the same way still fails.
    EXPECT_EQ(fiche.exitCode, coding.exitCode);
    EXPECT_EQ(fiche.err, coding.err);
    EXPECT_EQ(fiche.out, "");
    EXPECT_TRUE(fs::is_empty(folder));
}

// Exit code 1 is for a message or a shift that the code itself refuses, 2 for bytes that are not
// UTF-8 and for misuse; fiche keeps both.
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
    // Only the part between the program's name and the hint; the test adds both.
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

// The title "Castors " is eight bytes long, so the bad byte after it is at position 8, and 201
// letters are one over the limit. In NoTitle, --titre stands last so that nothing follows to serve
// as its value.
INSTANTIATE_TEST_SUITE_P(
    Fiche, FicheMisuse,
    testing::Values(
        MisuseCase{
            "NoOutput", {"fiche", "morse"}, "la commande fiche demande l'option -o FICHIER.pdf"},
        MisuseCase{
            "NoCode",
            {"fiche", "-o", "x.pdf"},
            "la commande fiche attend un code : morse, decalage, inverse, renverse ou binaire, "
            "ou un code dessiné : parc, semaphore ou braille"},
        MisuseCase{
            "NotACode",
            {"fiche", "cle", "K", "7", "-o", "x.pdf"},
            "la commande fiche attend un code : morse, decalage, inverse, renverse ou binaire, "
            "ou un code dessiné : parc, semaphore ou braille"},
        MisuseCase{"ThreeCopies",
                   {"fiche", "morse", "--exemplaires", "3", "-o", "x.pdf"},
                   "l'option --exemplaires attend 1, 2 ou 4, pas « 3 »"},
        MisuseCase{"OtherPaper",
                   {"fiche", "morse", "--papier", "a5", "-o", "x.pdf"},
                   "l'option --papier attend a4 ou letter, pas « a5 »"},
        MisuseCase{"NoTitle",
                   {"fiche", "morse", "-o", "x.pdf", "--titre"},
                   "l'option --titre attend une valeur"},
        MisuseCase{"TitleNotUtf8",
                   {"fiche", "morse", "--titre", "Castors \xff", "-o", "x.pdf"},
                   "le titre (--titre) n'est pas du texte UTF-8 valide : octet invalide à la "
                   "position 8 (la première position est 0)"},
        MisuseCase{"TitleTooLong",
                   {"fiche", "morse", "--titre", std::string(201, 'a'), "-o", "x.pdf"},
                   "le titre (--titre) a plus de 200 caractères : raccourcissez-le"},
        MisuseCase{"Report",
                   {"fiche", "morse", "--rapport", "-o", "x.pdf"},
                   "option inconnue « --rapport » pour la commande fiche"},
        MisuseCase{"DrawnCodeWithAnOption",
                   {"fiche", "braille", "--intervertir", "-o", "x.pdf"},
                   "option inconnue « --intervertir » pour la commande fiche"},
        MisuseCase{"DrawnCodeWithoutOutput",
                   {"fiche", "semaphore"},
                   "la commande fiche demande l'option -o FICHIER.pdf"}),
    [](const auto& info) { return std::string(info.param.name); });

// Refused by the sheet rather than by the code: exit 1 and no file.
struct SheetRefusalCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string err;
};

void PrintTo(const SheetRefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class FicheSheetRefusal : public FicheTest, public testing::WithParamInterface<SheetRefusalCase> {};

TEST_P(FicheSheetRefusal, SaysWhyWithExitOneAndWritesNoFile) {
    std::vector<std::string> args{"fiche"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    args.insert(args.end(), {"-o", path("fiche.pdf")});
    const Outcome outcome = runCli(args, GetParam().input);
    EXPECT_EQ(outcome.exitCode, 1);
    // No line pointing to the help follows, unlike the misuse errors that end with exit code 2.
    EXPECT_EQ(outcome.err, "talvirance-cli : " + GetParam().err + "\n");
    EXPECT_TRUE(fs::is_empty(folder));
}

const std::string kTooManyPages =
    "La fiche ferait plus de 100 pages : raccourcissez le message pour l'imprimer.";

// A message of blanks and one whose characters all vanish get different texts: the euro signs are
// there, but Morse drops them. The last two rows share their options and differ in length. With
// 300 letters even half a page is too small and the advice is one copy; with 80 letters half a
// page will do and the advice is two.
INSTANTIATE_TEST_SUITE_P(
    Fiche, FicheSheetRefusal,
    testing::Values(
        SheetRefusalCase{"Empty",
                         {"morse"},
                         " \r\n",
                         "Le message est vide : il n'y a rien à "
                         "mettre sur la fiche."},
        SheetRefusalCase{"EveryCharacterVanishes",
                         {"morse"},
                         "\xe2\x82\xac \xe2\x82\xac",
                         "Aucun caractère du message ne s'écrit dans ce code : la fiche serait "
                         "vide."},
        SheetRefusalCase{"NothingToDraw",
                         {"parc"},
                         "42, ✓ !",
                         "Aucun caractère du message ne se dessine dans ce code : la fiche "
                         "serait vide."},
        // Refused from its size, before it is coded.
        SheetRefusalCase{"FarTooLong", {"morse"}, std::string(600000, 'e'), kTooManyPages},
        SheetRefusalCase{"TooManyPagesEvenOneToAPage",
                         {"morse", "--cases", "--exemplaires", "4"},
                         std::string(30000, 'e'),
                         kTooManyPages},
        SheetRefusalCase{"CopyTooLargeForAQuarter",
                         {"morse", "--aide", "--cases", "--exemplaires", "4"},
                         std::string(300, 'e'),
                         "Le message ne tient pas en entier sur un quart de page, même écrit en "
                         "9 points : choisissez 1 exemplaire par page."},
        SheetRefusalCase{"CopyTooLargeForAQuarterFitsAHalf",
                         {"morse", "--aide", "--cases", "--exemplaires", "4"},
                         std::string(80, 'e'),
                         "Le message ne tient pas en entier sur un quart de page, même écrit en "
                         "9 points : choisissez 2 exemplaires par page."}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt started without enough file descriptors aborts or loses its fonts: the tool checks first.
TEST_F(FicheTest, TooFewFileDescriptorsAreRefusedBeforeQtStarts) {
    const std::string input = path("message.txt");
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before the shell opens it.
    std::ofstream(input) << "SOS";
    // The limit is set in the shell and inherited by the tool. exec puts the tool in the shell's
    // place, so pclose returns the tool's own status, and 2>&1 is needed because popen reads
    // standard output only.
    const std::string command = "ulimit -n 16; exec '" + std::string(TALVIRANCE_CLI_PATH) +
                                "' fiche morse -o '" + path("fiche.pdf") + "' < '" + input +
                                "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string err;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        err.append(buffer, n);
    const int status = pclose(pipe);
    // The standard streams already take up some of the 16 descriptors, so 16 free ones cannot be
    // had. Code 3 is also what the tool gives for reading and writing errors.
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(err, "talvirance-cli : trop peu de fichiers peuvent être ouverts à la fois pour "
                   "dessiner la fiche (il en faut 16 de libres) : relancez avec une limite plus "
                   "haute (ulimit -n)\n");
    // message.txt is in the folder, so the check is for the sheet and not for an empty folder.
    EXPECT_FALSE(fs::exists(path("fiche.pdf")));
}

// As for every -o of the tool: the file's name is shown escaped (a crafted one cannot drive the
// terminal) and nothing is left in the folder.
TEST_F(FicheTest, AnOutputThatCannotBeWrittenIsAnOutputError) {
    // The folder "absent" does not exist, so creating the file fails. \x1b[2J is the terminal
    // sequence that clears the screen.
    const std::string output = path("absent/fiche\x1b[2J.pdf");
    const Outcome outcome = runCli({"fiche", "morse", "-o", output}, "SOS");
    EXPECT_EQ(outcome.exitCode, 3);
    // "\\x1B" is four plain characters, a backslash, x, 1 and B: the escape byte is spelt out and
    // the rest of the name is unchanged.
    EXPECT_EQ(outcome.err, "talvirance-cli : le fichier « " + path("absent/fiche\\x1B[2J.pdf") +
                               " » ne peut pas être créé : fichier ou dossier introuvable\n");
    EXPECT_TRUE(fs::is_empty(folder));
}

#ifndef _WIN32
// Interrupted while it draws, fiche removes the file it writes beside the target (a named one,
// as son's, on every file system) and leaves the older sheet as it was. A run that a busy
// machine let end before the signal is tried again.
TEST_F(FicheTest, AnInterruptedRunLeavesNoFileBehind) {
    const std::string target = path("fiche.pdf");
    // 400 sentences give the drawing enough to do for the signal to arrive while it is under way.
    std::string message;
    for (int i = 0; i < 400; ++i)
        message += "Rendez-vous au pont de pierre à midi. ";
    TempFile in, out, err;
    in.write(message);
    // One entry is the older sheet alone; two mean that the work file is there beside it.
    const auto count = [this] {
        return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    };
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        int status = 0;
        for (int attempt = 0; attempt < 10; ++attempt) {
            // Written again for each attempt, since a run that ended before the signal has
            // replaced it with a PDF.
            std::ofstream(target) << "ancienne";
            // The previous child read from the same open file and moved its position on.
            in.seek(0);
            const int id =
                os::startProcess(TALVIRANCE_CLI_PATH, {"fiche", "morse", "--cases", "-o", target},
                                 in.fd(), out.fd(), err.fd());
            ASSERT_GE(id, 0);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            // Polls every 200 microseconds so as to catch the work file soon after it appears; the
            // 20-second limit keeps a run that creates none from hanging the test.
            while (count() < 2 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            // Noted before the signal, as the work file is expected to be gone afterwards, and
            // asserted only after waitForProcess, so that a failure does not leave a child
            // running.
            const bool seen = count() == 2;
            os::sendSignal(id, signal);
            status = os::waitForProcess(id);
            ASSERT_TRUE(seen) << "no file of its own beside the target";
            // 128 plus the signal's number is how a run ended by that signal is reported, 130 for
            // SIGINT. Another status, as when the run finished first, leads to a new attempt.
            if (status == 128 + signal)
                break;
        }
        EXPECT_EQ(status, 128 + signal);
        EXPECT_EQ(count(), 1);
        std::ifstream kept(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "ancienne");
    }
}
#endif

// The sheets are drawn by a program installed beside the tool: without it, the tool says so.
TEST_F(FicheTest, WithoutItsSheetProgramTheToolSaysSo) {
    // Only the tool is copied, so the program that draws is not beside it in this folder.
    const fs::path lone = folder / "talvirance-cli";
    fs::copy_file(TALVIRANCE_CLI_PATH, lone);
    // poppler() serves here to run any shell command and return its output. Its own 2>/dev/null
    // applies only to the echo at the end, so the tool's errors come through 2>&1, and echo adds
    // the exit code that poppler() does not return.
    const std::string said = poppler("'" + lone.string() + "' fiche morse -o '" +
                                     path("fiche.pdf") + "' < /dev/null 2>&1; echo \"code $?\"");
    // The comparison stops at the parenthesis; what stands inside it is not checked, only that it
    // closes and that code 2 follows.
    EXPECT_EQ(said.substr(0, said.find('(')),
              "talvirance-cli : la commande fiche n'est pas disponible : le programme "
              "talvirance-fiche, installé avec talvirance-cli, ne peut pas être lancé ");
    EXPECT_NE(said.find(")\ncode 2\n"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(path("fiche.pdf")));
}

TEST_F(FicheTest, WritesThePdfOfTheCodeInPlaceOfAnyOlderFile) {
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext or pdfinfo missing: install poppler-utils";
    const std::string message = "Rendez-vous au chalet ce soir, avec une lampe.";
    const std::string output = path("fiche.pdf");
    std::ofstream(output) << "un ancien fichier";
    const Outcome outcome =
        runCli({"fiche", "morse", "--intervertir", "--titre", "Pour les Castors", "--aide",
                "--exemplaires", "2", "--solution", "--papier", "letter", "-o", output},
               message);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    const std::string info = poppler("pdfinfo '" + output + "'");
    EXPECT_NE(info.find("Title:           Pour les Castors\n"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
    // Both copies share the first page; --solution adds the second.
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    const std::string text = withoutBlanks(poppler("pdftotext '" + output + "' -"));
    const std::string code = runCli({"morse", "--intervertir"}, message).out;
    const std::size_t first = text.find(code);
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(code, first + 1), std::string::npos) << "two copies";
    EXPECT_NE(text.find("AlphabetMorse"), std::string::npos);
    // The solution is the message in capitals with its hyphen and comma, signs that the Morse code
    // itself loses.
    EXPECT_NE(text.find("RENDEZ-VOUSAUCHALETCESOIR,AVECUNELAMPE."), std::string::npos);
}

// The leader's page on its own, for a document apart from the patrols' copies.
TEST_F(FicheTest, TheSolutionAloneIsTheLeadersPageWithoutTheCode) {
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext or pdfinfo missing: install poppler-utils";
    const std::string message = "Rendez-vous au chalet, K->7.";
    const std::string output = path("chef.pdf");
    const Outcome outcome =
        runCli({"fiche", "decalage", "--decalage", "-4", "--nombres", "--titre", "Castors",
                "--solution-seule", "--exemplaires", "4", "-o", output},
               message);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    // One page, although four copies are asked for: the copies are the patrols' and are left out.
    EXPECT_NE(poppler("pdfinfo '" + output + "'").find("Pages:           1\n"), std::string::npos);
    const std::string text = poppler("pdftotext '" + output + "' -");
    // rfind with position 0 can match only at the start, so the page has to open with these words.
    EXPECT_EQ(text.rfind("Solution, pour le chef\n", 0), 0u) << text;
    // The key is derived from the shift: A is 1, 1 - 4 is -3, and 26 more gives 23.
    for (const char* line : {"ne doit pas être distribuée", "Titre : Castors",
                             "Code : Décalages et Nombres : décalage de -4, lettres en nombres",
                             "Clé : A->23", "RENDEZ-VOUS AU CHALET, K->7."})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Eight characters hold R, e and n: 18, 5 and 14 shifted to 14\1\10\. Searching for the whole
    // code could miss it across a line break and pass for the wrong reason.
    const std::string code =
        runCli({"decalage", "--decalage", "-4", "--nombres"}, message).out.substr(0, 8);
    EXPECT_EQ(text.find(code), std::string::npos) << text;

    // Without it, the patrols' document holds no solution.
    ASSERT_EQ(runCli({"fiche", "morse", "-o", output}, message).exitCode, 0);
    EXPECT_EQ(withoutBlanks(poppler("pdftotext '" + output + "' -")).find("RENDEZ"),
              std::string::npos);
}

// The message drawn in each picture code: the signs are drawn, not written, so the patrols'
// pages read back as the title and the chart alone; the leader's page has the message as the
// code read it.
TEST_F(FicheTest, DrawsThePictureCodesWithTheirChartAndSolution) {
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext or pdfinfo missing: install poppler-utils";
    struct Drawn {
        const char* code;
        const char* chart;
        const char* name;
        const char* solution;
    };
    // The three solutions differ because the codes do. parc has no sign for the digit, so the 8
    // vanishes; semaphore keeps it. Both turn the hyphen into a space, drop the accent and end on
    // a full stop. braille keeps the message whole, capitals and accent included.
    const Drawn codes[] = {
        {"parc", "Grilles du parc à cochons", "Parc à cochons", "RENDEZ VOUS A HEURES."},
        {"semaphore", "Alphabet du sémaphore", "Sémaphore", "RENDEZ VOUS A 8 HEURES."},
        {"braille", "Alphabet braille", "Braille", "Rendez-vous à 8 heures !"},
    };
    for (const Drawn& c : codes) {
        SCOPED_TRACE(c.code);
        const std::string output = path("fiche.pdf");
        const Outcome outcome = runCli({"fiche", c.code, "--titre", "Castors", "--aide", "--cases",
                                        "--exemplaires", "2", "--solution", "-o", output},
                                       "Rendez-vous à 8 heures !");
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        // At most the note of copies written smaller.
        EXPECT_EQ(outcome.err.find("talvirance-cli"), std::string::npos) << outcome.err;
        const std::string text = poppler("pdftotext '" + output + "' -");
        // pdftotext ends each page with a form feed, so this is the first page alone.
        const std::string patrols = text.substr(0, text.find('\f'));
        EXPECT_EQ(patrols.rfind("Castors\n", 0), 0u) << text;
        EXPECT_NE(patrols.find(c.chart), std::string::npos) << text;
        EXPECT_EQ(patrols.find("Rendez"), std::string::npos) << text;
        const std::string leader = text.substr(text.find('\f'));
        EXPECT_NE(leader.find(std::string("Code : ") + c.name), std::string::npos) << text;
        EXPECT_NE(leader.find(c.solution), std::string::npos) << text;
    }
}

// A relay's stages file that is badly written: exit 2, the line named, no file.
struct StagesCase {
    const char* name;
    std::string stages;
    int exitCode;
    // What follows the file's path in the error, so it starts with a comma or a space.
    std::string err;
};

void PrintTo(const StagesCase& c, std::ostream* os) {
    *os << c.name;
}

class ParcoursRefusal : public FicheTest, public testing::WithParamInterface<StagesCase> {};

TEST_P(ParcoursRefusal, NamesTheLineAndWritesNoFile) {
    const std::string stages = path("etapes.txt");
    // Binary mode keeps the CR LF of some rows as they are written here.
    std::ofstream(stages, std::ios::binary) << GetParam().stages;
    const Outcome outcome = runCli({"parcours", stages, "-o", path("fiche.pdf")});
    EXPECT_EQ(outcome.exitCode, GetParam().exitCode);
    EXPECT_EQ(outcome.err, "talvirance-cli : " + stages + GetParam().err + "\n");
    EXPECT_FALSE(fs::exists(path("fiche.pdf")));
}

INSTANTIATE_TEST_SUITE_P(
    Fiche, ParcoursRefusal,
    testing::Values(
        StagesCase{"NoStage", "# rien\n\n", 2,
                   " ne contient aucune étape : une étape commence par une ligne « étape : CODE "
                   "», par exemple « étape : morse »"},
        StagesCase{"TextBeforeTheFirstStage", "# notes\nRendez-vous\nétape : morse\nSOS\n", 2,
                   ", ligne 2 : une étape commence par une ligne « étape : CODE », par exemple "
                   "« étape : morse »"},
        StagesCase{"UnknownCode", "étape : morse\nSOS\n\nétape : morze\nSOS\n", 2,
                   ", ligne 4 : code inconnu « morze » : morse, decalage, inverse, renverse ou "
                   "binaire, ou un code dessiné : parc, semaphore ou braille"},
        StagesCase{"NoCode", "étape :\nSOS\n", 2,
                   ", ligne 1 : l'étape ne dit pas son code : morse, decalage, inverse, "
                   "renverse ou binaire, ou un code dessiné : parc, semaphore ou braille"},
        StagesCase{"DrawnCodeWithAnOption", "étape : parc --cases\nSOS\n", 2,
                   ", ligne 1 : argument inattendu « --cases » : le code parc n'a pas "
                   "d'option"},
        StagesCase{"UnknownOption", "Étape : inverse --nombres\nSOS\n", 2,
                   ", ligne 1 : option inconnue « --nombres » pour la commande inverse"},
        StagesCase{"AFileForAStage", "etape : morse lettre.txt\nSOS\n", 2,
                   ", ligne 1 : argument inattendu « lettre.txt » : le message suit la ligne de "
                   "l'étape"},
        StagesCase{"NoMessage", "étape : morse\nSOS\nétape : renverse\ntitre : Fin\n\n", 2,
                   ", ligne 3 : l'étape 2 n'a pas de message"},
        StagesCase{"RefusedByItsCode",
                   "étape : morse\nSOS\n\nétape : decalage --decalage x\r\nSOS\r\n", 1,
                   ", étape 2 (ligne 4) : Décalage incorrect !!"},
        StagesCase{"EmptyOnceCoded", "étape : morse\nSOS\n\nétape : morse\n\xe2\x82\xac\n", 1,
                   ", étape 2 (ligne 4) : Aucun caractère du message ne s'écrit dans ce "
                   "code : la fiche serait vide."}),
    [](const auto& info) { return std::string(info.param.name); });

// Three stages, each coded as its own command codes it, on pages of their own with their
// number, and one leader's page with every solution.
// A stage may be drawn: its page shows no text of the message, the leader's page has it.
TEST_F(FicheTest, ARelayStageMayBeDrawn) {
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext or pdfinfo missing: install poppler-utils";
    const std::string stages = path("etapes.txt");
    std::ofstream(stages) << "étape : semaphore\nRendez-vous au pont.\n\netape : morse\nSOS\n";
    const std::string output = path("relais.pdf");
    const Outcome outcome = runCli({"parcours", stages, "--aide", "--solution", "-o", output});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const std::string text = poppler("pdftotext '" + output + "' -");
    const std::string first = text.substr(0, text.find('\f'));
    EXPECT_NE(first.find("Alphabet du sémaphore"), std::string::npos) << text;
    EXPECT_EQ(first.find("RENDEZ"), std::string::npos) << text;
    // Searched in the whole text: the first page has just been shown not to hold the message, so
    // the solution can only come from a later one.
    for (const char* line : {"Code : Sémaphore", "RENDEZ VOUS AU PONT.", "Code : Morse"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(FicheTest, ARelayGivesEachStageItsPagesAndTheLeaderEverySolution) {
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext or pdfinfo missing: install poppler-utils";
    const std::string stages = path("etapes.txt");
    // As Windows' Notepad may save it: a byte order mark, and CR LF on some lines.
    std::ofstream(stages) << "\xEF\xBB\xBF# Grand jeu\r\n\r\n"
                             "étape : morse --intervertir\r\n"
                             "titre : Au vieux chêne\n"
                             "Rendez-vous au vieux chêne.\n\n"
                             "Étape : decalage --decalage -4 --nombres\n"
                             "\n"
                             "Comptez les arbres\n"
                             "après le pont.\n\n\n"
                             "etape : renverse\n"
                             "La cabane.\n";
    const std::string output = path("relais.pdf");
    const Outcome outcome = runCli({"parcours", stages, "--titre", "Grand jeu", "--exemplaires",
                                    "2", "--solution", "-o", output});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    // One page for each of the three stages, with both copies on it, and one for the leader.
    EXPECT_NE(poppler("pdfinfo '" + output + "'").find("Pages:           4\n"), std::string::npos);
    const struct {
        std::vector<std::string> command;
        // The stage's message without the blank lines around it; the line break inside it is kept.
        std::string message;
        // The stage's own title if it has one, otherwise the one given by --titre.
        std::string title;
    } expected[] = {
        {{"morse", "--intervertir"}, "Rendez-vous au vieux chêne.", "Au vieux chêne"},
        {{"decalage", "--decalage", "-4", "--nombres"},
         "Comptez les arbres\napr\xc3\xa8s le pont.",
         "Grand jeu"},
        {{"renverse"}, "La cabane.", "Grand jeu"},
    };
    for (int page = 1; page <= 3; ++page) {
        const auto& stage = expected[page - 1];
        const std::string text = poppler("pdftotext -f " + std::to_string(page) + " -l " +
                                         std::to_string(page) + " '" + output + "' -");
        const std::string heading =
            withoutBlanks("Étape " + std::to_string(page) + " / 3" + stage.title);
        const std::string flat = withoutBlanks(text);
        const std::size_t first = flat.find(heading);
        EXPECT_NE(first, std::string::npos) << text;
        EXPECT_NE(flat.find(heading, first + 1), std::string::npos) << "two copies\n" << text;
        // The coding command run by itself is the reference, so the sheet has to agree with it and
        // not with a code copied into the test.
        const std::string code = runCli(stage.command, stage.message).out;
        EXPECT_NE(flat.find(withoutBlanks(code)), std::string::npos) << code << "\n" << text;
        // "chef" stands in the heading of the leader's page, which must not be mixed with a
        // patrol's.
        EXPECT_EQ(text.find("chef"), std::string::npos);
    }
    const std::string leader = poppler("pdftotext -f 4 -l 4 '" + output + "' -");
    // The first two solutions are in capitals, as their codes lose the case; the reversed text
    // keeps it, so the third is the message as written.
    for (const char* line :
         {"Solution, pour le chef", "Étape 1 / 3 : Au vieux chêne",
          "Code : Morse, ti et ta "
          "intervertis",
          "RENDEZ-VOUS AU VIEUX CHENE.", "Étape 2 / 3", "Clé : A->23", "COMPTEZ LES ARBRES",
          "Étape 3 / 3", "Code : Texte renversé", "La cabane."})
        EXPECT_NE(leader.find(line), std::string::npos) << line << "\n" << leader;
}

} // namespace
