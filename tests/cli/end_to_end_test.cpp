// Runs the built talvirance-cli as a separate process, with its standard streams and exit code.

#include "engine/pipelines.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

enum class Stdin { File, Pipe };

// An anonymous temporary file, removed from the directory at once.
class TempFile {
public:
    TempFile() {
        std::string path = testing::TempDir() + "talvirance-cli-XXXXXX";
        fd_ = mkostemp(path.data(), O_CLOEXEC);
        EXPECT_GE(fd_, 0) << "mkostemp: " << errno;
        unlink(path.c_str());
    }
    ~TempFile() { close(fd_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }

    void write(const std::string& text) const {
        EXPECT_EQ(::write(fd_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        lseek(fd_, 0, SEEK_SET);
    }

    std::string read() const {
        std::string text;
        char block[1 << 16];
        lseek(fd_, 0, SEEK_SET);
        ssize_t got;
        while ((got = ::read(fd_, block, sizeof block)) > 0)
            text.append(block, static_cast<std::size_t>(got));
        return text;
    }

private:
    int fd_ = -1;
};

// Writes `text` into a pipe from another thread, so that the tool can fill its output
// meanwhile without either side blocking the other.
class PipeFeeder {
public:
    explicit PipeFeeder(const std::string& text) {
        EXPECT_EQ(pipe2(fds_, O_CLOEXEC), 0);
        writer_ = std::thread([this, &text] {
            std::size_t done = 0;
            while (done < text.size()) {
                const ssize_t n = ::write(fds_[1], text.data() + done, text.size() - done);
                if (n <= 0)
                    break;
                done += static_cast<std::size_t>(n);
            }
            close(fds_[1]);
        });
    }
    ~PipeFeeder() {
        writer_.join();
        close(fds_[0]);
    }
    PipeFeeder(const PipeFeeder&) = delete;
    PipeFeeder& operator=(const PipeFeeder&) = delete;

    int readEnd() const { return fds_[0]; }

private:
    int fds_[2] = {-1, -1};
    std::thread writer_;
};

// Runs the tool on `stdinFd`; its output goes to `stdoutFd` when one is given, else it is
// captured.
Outcome runCliWithStdin(const std::vector<std::string>& args, int stdinFd, int stdoutFd = -1) {
    TempFile out;
    TempFile err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd >= 0 ? stdoutFd : out.fd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.fd(), STDERR_FILENO);

    std::vector<char*> argv{const_cast<char*>(TALVIRANCE_CLI_PATH)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    Outcome outcome;
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, TALVIRANCE_CLI_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << "cannot start " << TALVIRANCE_CLI_PATH;
    if (spawned != 0)
        return outcome;
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = out.read();
    outcome.err = err.read();
    return outcome;
}

Outcome runCli(const std::vector<std::string>& args, const std::string& input = "",
               Stdin how = Stdin::File) {
    if (how == Stdin::Pipe) {
        PipeFeeder feeder(input);
        return runCliWithStdin(args, feeder.readEnd());
    }
    TempFile in;
    in.write(input);
    return runCliWithStdin(args, in.fd());
}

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
    {"ShiftMissing", {"decalage"}, "abc", 2, "", "--help"},
};

class RunCli : public testing::TestWithParam<Case> {};

TEST_P(RunCli, WritesTheCodeOrTheError) {
    const Case& c = GetParam();
    const Outcome outcome = runCli(c.args, c.input);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.out, c.out);
    if (c.errContains.empty())
        EXPECT_EQ(outcome.err, "");
    else
        EXPECT_NE(outcome.err.find(c.errContains), std::string::npos) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(Commands, RunCli, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunCliHelp, PrintsTheFrenchUsageWithOrWithoutCommand) {
    const Outcome help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* word : {"Usage : talvirance-cli", "morse", "decalage --decalage TEXTE",
                             "inverse", "renverse", "binaire", "cle DEPART ARRIVEE"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    EXPECT_EQ(runCli({}).out, help.out);
    EXPECT_EQ(runCli({"renverse", "-h"}).out, help.out);
}

// A file on stdin is read from where its descriptor stands, as a pipe would be.
TEST(RunCliFileInput, StartsAtTheFilePosition) {
    TempFile in;
    in.write("skipped SOS");
    lseek(in.fd(), 8, SEEK_SET);
    const Outcome outcome = runCliWithStdin({"morse"}, in.fd());
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, R"(...\---\...\)");
}

TEST(RunCliErrors, FailedWriteAndUnreadableInput) {
    TempFile in;
    in.write("SOS");
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    const Outcome diskFull = runCliWithStdin({"morse"}, in.fd(), full);
    close(full);
    EXPECT_EQ(diskFull.exitCode, 3);
    EXPECT_NE(diskFull.err.find("écriture sur la sortie standard impossible"), std::string::npos)
        << diskFull.err;

    const int directory = open("/", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    const Outcome unreadable = runCliWithStdin({"renverse"}, directory);
    close(directory);
    EXPECT_EQ(unreadable.exitCode, 3);
    EXPECT_EQ(unreadable.out, "");
    EXPECT_NE(unreadable.err.find("lecture de l'entrée standard impossible"), std::string::npos)
        << unreadable.err;
}

// Several megabytes through a pipe: the input grows past its first block and the output
// leaves in many pieces, and still matches the whole-string pipeline byte for byte.
TEST(RunCliLargeInput, MatchesTheWholeStringPipeline) {
    std::string message;
    while (message.size() < 3'000'000)
        message += "Élève à l'école. Ça va ?\r\n  Oui !!! \\\\ ";
    const talvirance::CodeTables tables = talvirance::CodeTables::built();

    const Outcome morse = runCli({"morse", "--binaire"}, message, Stdin::Pipe);
    EXPECT_EQ(morse.exitCode, 0);
    EXPECT_EQ(morse.out, talvirance::ValiderMorse(tables, message, {.OptAppBinaire = true}).text);

    const Outcome renverse = runCli({"renverse"}, message, Stdin::Pipe);
    EXPECT_EQ(renverse.exitCode, 0);
    EXPECT_EQ(runCli({"renverse"}, renverse.out).out, message);
}

} // namespace
