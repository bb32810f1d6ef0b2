// The tool at the edges of the machine and of the user's terminal: short of memory it ends
// with a French message and exit code 3, never an abort, and what it echoes of the command
// line or of a file name cannot drive the terminal.

#include "cli/system.h"
#include "process.h"
#include "run_cli.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace clitest;

#ifndef _WIN32
// Under a limit on its address space (prlimit, as a user would set one), from too little to
// start to enough: each run ends with the whole code, or with exit code 3 and the reason;
// none aborts. Several cores and a message of two pieces, whose parts go to side workers, so
// that memory also runs out on one.
TEST(Limits, MemoryExhaustionEndsWithItsReason) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limits leave";
#else
    const std::string prlimit = "/usr/bin/prlimit";
    if (!std::filesystem::exists(prlimit))
        GTEST_SKIP() << "no prlimit here";
    const EnvironmentVariable threads("TALVIRANCE_THREADS", "4");
    TempFile in;
    in.write(std::string((16 << 20) + 1, 'a'));
    int exhausted = 0;
    for (long megabytes = 40; megabytes <= 400; megabytes += 20) {
        SCOPED_TRACE(megabytes);
        TempFile out, err;
        in.seek(0);
        const int status = os::runProcess(
            prlimit, {"--as=" + std::to_string(megabytes << 20), TALVIRANCE_CLI_PATH, "morse"},
            in.fd(), out.fd(), err.fd());
        const std::string error = err.read();
        // Too little to load the tool's libraries: the loader says so, not the tool.
        if (status == 127)
            continue;
        EXPECT_TRUE(status == 0 || status == 3) << status << " " << error;
        if (status == 3) {
            ++exhausted;
            EXPECT_EQ(error, "talvirance-cli : mémoire insuffisante : la commande s'est arrêtée "
                             "avant la fin\n");
        } else {
            EXPECT_EQ(out.read().size(), ((16u << 20) + 1) * 3); // .-\ for each a
        }
    }
    EXPECT_GT(exhausted, 0);
#endif
}

// A file shortened while the tool reads it, mapped, is named in the error.
TEST(Limits, AFileShortenedWhileReadIsNamed) {
    const std::string file = testing::TempDir() + "talvirance-raccourci-" +
                             std::to_string(std::random_device()()) + ".txt";
    {
        std::ofstream out(file, std::ios::binary);
        const std::string block(1 << 20, 'a');
        for (int i = 0; i < 64; ++i)
            out << block;
    }
    const std::vector<int> pipe = os::createPipe();
    TempFile in, err;
    const int id =
        os::startProcess(TALVIRANCE_CLI_PATH, {"morse", file}, in.fd(), pipe[1], err.fd());
    os::closeFd(pipe[1]);
    ASSERT_GE(id, 0);
    // The tool waits for room in the pipe, far from the end of the file, once it has written.
    char block[1 << 16];
    EXPECT_GT(talvirance::cli::os::readSome(pipe[0], block, 1), 0);
    std::filesystem::resize_file(file, 0);
    while (talvirance::cli::os::readSome(pipe[0], block, sizeof block) > 0) {
    }
    os::closeFd(pipe[0]);
    EXPECT_EQ(os::waitForProcess(id), 3);
    EXPECT_EQ(err.read(),
              "talvirance-cli : le fichier « " + file + " » a été raccourci pendant la lecture\n");
    std::filesystem::remove(file);
}
#endif

// Echoed arguments and file names: control characters and bytes that are not UTF-8 escaped,
// long values cut, so that standard error holds no byte that a terminal acts on but the line
// ends.
TEST(Echoes, CannotDriveTheTerminal) {
    std::string binary;
    for (int i = 0; i < 60'000; ++i)
        binary += static_cast<char>(i % 256 == 0 ? 1 : i % 256);
    const CliCase cases[] = {
        {"EscapeInAnOption",
         {"morse", "--x\x1B]0;titre\x07"},
         "",
         2,
         "",
         "talvirance-cli : option inconnue « --x\\x1B]0;titre\\x07 » pour la commande morse\n"
         "Essayez « talvirance-cli help morse ».\n"},
#ifndef _WIN32 // no such name on Windows, whose command line holds no invalid byte either
        {"ControlsInAFileName",
         {"morse", "a\tb\r\n\x9B"
                   "c\xC2\x9B\x7F"},
         "",
         3,
         "",
         "talvirance-cli : lecture de « a\\tb\\r\\n\\x9Bc\\u009B\\x7F » impossible : fichier ou "
         "dossier introuvable\n"},
#endif
    };
    for (const CliCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun(c);
    }
    const Outcome long_ = runCli({"demorse", "--" + binary});
    EXPECT_EQ(long_.exitCode, 2);
    EXPECT_LT(long_.err.size(), 1000u);
    EXPECT_NE(long_.err.find("… » pour la commande demorse"), std::string::npos) << long_.err;
    for (const char c : long_.err)
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
}

} // namespace
