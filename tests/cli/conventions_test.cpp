// What a user of a command-line tool expects without reading its help: files as arguments,
// "-" and "--", --version, help on one command, short usage without a command, and exit code 3
// with its reason whenever a write fails.

#include "process.h"
#include "run_cli.h"
#include "talvirance/version.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace clitest;
namespace fs = std::filesystem;

// A file of the test's own, under a name that no other run of the tests, in this build or
// another, uses at the same time.
class NamedFile {
public:
    NamedFile(const std::string& name, const std::string& text)
        : path_(fs::path(testing::TempDir()) /
                ("talvirance-" + std::to_string(std::random_device()()) + "-" + name)) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~NamedFile() { fs::remove(path_); }
    NamedFile(const NamedFile&) = delete;
    NamedFile& operator=(const NamedFile&) = delete;

    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

TEST(Files, AreReadOneAfterTheOtherAsOneMessage) {
    const NamedFile first("premier.txt", "Sa");
    const NamedFile second("second.txt", "lut");
    // "-" reads standard input where it stands; the second "-" finds it at its end.
    const Outcome joined =
        runCli({"renverse", first.path(), "-", second.path(), "-"}, "é", Stdin::Pipe);
    EXPECT_EQ(joined.exitCode, 0);
    EXPECT_EQ(joined.out, "tuléaS");
    EXPECT_EQ(joined.err, "");

    // A character split between two files is whole once they are joined, as cat gives it.
    const NamedFile lead("debut.txt", "\xC3");
    const NamedFile rest("fin.txt", "\x89t\xC3\xA9");
    EXPECT_EQ(runCli({"decalage", "--decalage", "1", lead.path(), rest.path()}).out, "Fuf");

    // After "--", a name that begins with a dash is a file.
    const Outcome dashed = runCli({"morse", "--", "-fichier"});
    EXPECT_EQ(dashed.exitCode, 3);
    EXPECT_EQ(dashed.err, "talvirance-cli : lecture de « -fichier » impossible : fichier ou "
                          "dossier introuvable\n");
}

TEST(Files, ThatCannotBeReadAreNamedAndNothingIsWritten) {
    const NamedFile good("bon.txt", "SOS");
    const std::string missing = good.path() + ".absent";
    const std::string directory = fs::path(testing::TempDir()).string();
    const NamedFile latin1("latin1.txt", "Caf\xE9");
    const CliCase cases[] = {
        {"Missing",
         {"morse", good.path(), missing},
         "",
         3,
         "",
         "talvirance-cli : lecture de « " + missing +
             " » impossible : fichier ou dossier introuvable\n"},
        {"Directory",
         {"demorse", directory},
         "",
         3,
         "",
         "talvirance-cli : lecture de « " + directory + " » impossible : c'est un dossier\n"},
        {"NotUtf8",
         {"inverse", good.path(), latin1.path()},
         "",
         2,
         "",
         "talvirance-cli : « " + latin1.path() +
             " » n'est pas du texte UTF-8 valide : octet invalide à la position 3 (la première "
             "position est 0)\n"},
    };
    for (const CliCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun(c);
    }
}

TEST(Conventions, VersionHelpAndUsage) {
    const CliCase cases[] = {
        {"Version",
         {"--version"},
         "",
         0,
         std::string("talvirance-cli (Talvirance) ") + TALVIRANCE_VERSION + "\n",
         ""},
        {"NoCommand",
         {},
         "",
         2,
         "",
         "Usage : talvirance-cli COMMANDE [OPTIONS] [FICHIER...]\n"
         "Commandes : morse, decalage, inverse, renverse, binaire, demorse, debinaire, cle, "
         "trouver-cle, fiche, parcours, son, ecoute, braille, debraille.\n"
         "Essayez « talvirance-cli --help » pour en savoir plus.\n"},
        {"UnknownHelpTopic",
         {"help", "chiffrer"},
         "",
         2,
         "",
         "talvirance-cli : commande inconnue « chiffrer »\nEssayez « talvirance-cli --help ».\n"},
    };
    for (const CliCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun(c);
    }
    EXPECT_EQ(runCli({"-V"}).out, runCli({"--version"}).out);

    const Outcome help = runCli({"help", "demorse"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("Usage : talvirance-cli demorse [--intervertir] [--binaire] "
                                     "[--auto] [FICHIER...]\n"))
        << help.out;
    for (const char* part :
         {"Relit un message codé en Morse", "[........]", "« -- »", "Codes de sortie"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    EXPECT_EQ(help.out.find("trouver-cle"), std::string::npos);
    EXPECT_EQ(runCli({"demorse", "-h"}).out, help.out);
    EXPECT_EQ(runCli({"demorse", "--auto", "--help"}).out, help.out);
    // cle reads no message: its help says nothing of files.
    EXPECT_EQ(runCli({"cle", "--help"}).out.find("FICHIER"), std::string::npos);
}

// Every exit code 3 says why on standard error, and a lost standard error is one too.
TEST(FailedWrites, EndWithCodeThreeAndTheirReason) {
    const int full = clitest::os::openFullDevice();
    if (full < 0)
        GTEST_SKIP() << "no device here whose writes all fail, as /dev/full does";
    const std::string noRoom = "plus de place sur le périphérique";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        bool outputFull; // else standard error is
        std::string err;
    };
    const Case cases[] = {
        {"KeyOnFullOutput",
         {"cle", "K", "7"},
         "",
         true,
         "talvirance-cli : écriture sur la sortie standard impossible : " + noRoom + "\n"},
        {"HelpOnFullOutput",
         {"--help"},
         "",
         true,
         "talvirance-cli : écriture sur la sortie standard impossible : " + noRoom + "\n"},
        {"VersionOnFullOutput",
         {"-V"},
         "",
         true,
         "talvirance-cli : écriture sur la sortie standard impossible : " + noRoom + "\n"},
        {"ReportOnFullError", {"morse", "--rapport"}, "Ça va ?", false, ""},
        {"UnknownGroupsOnFullError", {"demorse"}, "...\\xx\\", false, ""},
        {"UsageOnFullError", {}, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFile in;
        in.write(c.input);
        const Outcome outcome = c.outputFull ? runCliWithStdin(c.args, in.fd(), full)
                                             : runCliWithStdin(c.args, in.fd(), -1, full);
        EXPECT_EQ(outcome.exitCode, 3);
        EXPECT_EQ(outcome.err, c.err);
    }
    clitest::os::closeFd(full);

    // A standard output closed, or open for reading only, is said in French too.
    const int readOnly = clitest::os::openDirectory();
    ASSERT_GE(readOnly, 0);
    TempFile in;
    in.write("SOS");
    const Outcome closed = runCliWithStdin({"morse"}, in.fd(), readOnly);
    clitest::os::closeFd(readOnly);
    EXPECT_EQ(closed.exitCode, 3);
    EXPECT_EQ(closed.err, "talvirance-cli : écriture sur la sortie standard impossible : le flux "
                          "n'est pas ouvert pour cela (fermé, ou ouvert en lecture seule)\n");
}

} // namespace
