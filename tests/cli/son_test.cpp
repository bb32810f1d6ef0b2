// talvirance-cli son and ecoute, run as separate processes: a WAV file written to standard
// output or to a file, read back into the text or the code, and recordings that are no
// readable sound refused with their reason and exit code 2.

#include "process.h"
#include "run_cli.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace {

using namespace clitest;
namespace fs = std::filesystem;

class SonTest : public testing::Test {
public:
    SonTest()
        : folder(fs::temp_directory_path() /
                 ("talvirance-son-" + std::to_string(std::random_device()()))) {
        fs::create_directory(folder);
    }
    ~SonTest() override { fs::remove_all(folder); }

    std::string path(const char* name) const { return (folder / name).string(); }
    // The unnamed stream is destroyed at the end of its statement, so the bytes are flushed and
    // the file closed before the path is returned to a test that hands it to the tool.
    std::string write(const char* name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }

    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string read(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder;
};

// Reads four bytes from the highest down: 40 1F 00 00 gives 0x1F40, or 8000. The caller makes sure
// that `at` + 3 lies within `bytes`.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and
    // overwrite the higher bits.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

TEST_F(SonTest, WritesAWavThatEcouteReadsBack) {
    // SOS at 20 wpm: 30 units of 60 ms with the letter gap at the end, at 8000 Hz, between
    // 45 ms and half a second of silence.
    const Outcome sound =
        runCli({"son", "--mots-minute", "20", "--echantillonnage", "8000"}, R"(...\---\...\)");
    ASSERT_EQ(sound.exitCode, 0) << sound.err;
    EXPECT_EQ(sound.err, "");
    constexpr std::uint32_t kSamples = 360 + 30 * 480 + 4000;
    ASSERT_EQ(sound.out.size(), 44u + 2 * kSamples);
    EXPECT_EQ(sound.out.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(sound.out, 24), 8000u);
    EXPECT_EQ(le32(sound.out, 40), 2u * kSamples);

    const std::string file = write("sos.wav", sound.out);
    const Outcome text = runCli({"ecoute", file});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.out, "SOS");
    EXPECT_EQ(text.err, "Tonalité : 700 Hz ; vitesse : 20 mots par minute ; 0 groupe illisible.\n");
    EXPECT_EQ(runCli({"ecoute", "--morse", file}).out, R"(...\---\...\)");
}

TEST_F(SonTest, EcouteReadsStandardInputAndSaysWhenNoMorseIsHeard) {
    const std::string sound = runCli({"son", "--texte"}, "Rendez-vous au camp").out;
    const Outcome piped = runCli({"ecoute", "-"}, sound);
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out, "RENDEZVOUS AU CAMP");
    // Silence: no letter, and exit code 1.
    const Outcome silence = runCli({"son"}, R"(\\\)");
    const Outcome nothing = runCli({"ecoute", "-"}, silence.out);
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_EQ(nothing.out, "");
    EXPECT_EQ(nothing.err, "talvirance-cli : entrée standard : Aucun Morse entendu.\n");
}

TEST_F(SonTest, CodesATextInTheLookAskedAndWritesTheFileWhole) {
    const std::string file = path("message.wav");
    const Outcome sound = runCli({"son", "--texte", "--intervertir", "--binaire", "--frequence",
                                  "900", "--farnsworth", "8", "-o", file},
                                 "Rendez-vous au camp ce soir");
    ASSERT_EQ(sound.exitCode, 0) << sound.err;
    EXPECT_EQ(sound.out, "");
    EXPECT_FALSE(fs::exists(file + ".partiel"));
    const Outcome heard = runCli({"ecoute", file});
    EXPECT_EQ(heard.out, "RENDEZVOUS AU CAMP CE SOIR");
    // The first 24 bytes, not characters, since é takes two; they stop before the speed, which is
    // left unchecked here.
    EXPECT_EQ(heard.err.substr(0, 24), "Tonalité : 900 Hz ; vit");

    // Written in the same look, the code sounds the same.
    const Outcome code =
        runCli({"morse", "--intervertir", "--binaire"}, "Rendez-vous au camp ce soir");
    // No --texte this time, as the input is already code; the pitch and spacing options are
    // repeated because the files are compared byte for byte.
    const Outcome again = runCli(
        {"son", "--intervertir", "--binaire", "--frequence", "900", "--farnsworth", "8"}, code.out);
    std::ifstream written(file, std::ios::binary);
    EXPECT_EQ(again.out, std::string(std::istreambuf_iterator<char>(written), {}));
}

TEST_F(SonTest, CountsWhatIsNeitherSignNorSeparator) {
    // The x and the é fall inside groups without splitting them, and the two-byte é counts as one
    // character.
    const Outcome sound = runCli({"son"}, R"(..x.\-é-\)");
    EXPECT_EQ(sound.exitCode, 0);
    EXPECT_EQ(sound.err, "2 caractères ignorés : ni signes ni séparateurs du Morse.\n");
    EXPECT_EQ(runCli({"ecoute", "--morse", write("x.wav", sound.out)}).out, R"(...\--\)");
}

TEST_F(SonTest, RefusesWhatIsNoReadableSound) {
    const std::string good = runCli({"son", "--echantillonnage", "8000"}, R"(.-\)").out;
    std::string floats = good;
    floats[20] = 3; // IEEE floats
    std::string lying = good;
    lying[40] = '\xFF';
    lying[41] = '\xFF';
    lying[42] = '\x0F'; // a data size far beyond the file
    const struct {
        const char* name;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"empty", "", "Le fichier est vide."},
        {"text", "Bonjour", "Ce fichier n'est pas un son que le programme sait lire."},
        {"not PCM", floats, "Le fichier WAV n'est pas en PCM (format 3)"},
        {"truncated", good.substr(0, 300), "Le fichier WAV est tronqué"},
        {"lying header", lying, "Le fichier WAV est tronqué : son en-tête annonce"},
    };
    for (const auto& c : cases) {
        const std::string file = write("bad.wav", c.bytes);
        const Outcome heard = runCli({"ecoute", file});
        EXPECT_EQ(heard.exitCode, 2) << c.name;
        EXPECT_EQ(heard.out, "") << c.name;
        EXPECT_EQ(heard.err.rfind("talvirance-cli : « " + file + " » : " + c.reason, 0), 0u)
            << c.name << ": " << heard.err;
    }
    // Formats it cannot read say what they are and how to convert them.
    const Outcome phone = runCli({"ecoute", write("message.m4a", std::string("\0\0\0\x1c"
                                                                             "ftypM4A ",
                                                                             12) +
                                                                     std::string(300, 'x'))});
    EXPECT_EQ(phone.exitCode, 2);
    EXPECT_NE(phone.err.find("au format M4A/AAC"), std::string::npos) << phone.err;
    EXPECT_NE(phone.err.find("ffmpeg -i FICHIER son.wav"), std::string::npos) << phone.err;
    const Outcome missing = runCli({"ecoute", path("absent.wav")});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_EQ(missing.err, "talvirance-cli : lecture de « " + path("absent.wav") +
                               " » impossible : fichier ou dossier introuvable\n");
}

// A sound too long for a WAV file is refused before anything is written, to standard output or
// to a file, with one exit code; the refusal is found without building the sound's steps, so
// that it comes at once and within little memory (prlimit, where the machine has it and no
// sanitizer reserves address space).
TEST_F(SonTest, RefusesASoundTooLongForAWavAtOnce) {
    const std::string text((8 << 20), 'e'); // 4 units at 15 wpm each: 59 billion samples
    std::vector<std::string> prefix;
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    if (fs::exists("/usr/bin/prlimit"))
        prefix = {"/usr/bin/prlimit", "--as=" + std::to_string(400 << 20), TALVIRANCE_CLI_PATH};
#endif
    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile);
        std::vector<std::string> args = prefix;
        for (const std::string arg : {"son", "--texte"})
            args.push_back(arg);
        if (toFile)
            args.insert(args.end(), {"-o", path("long.wav")});
        TempFile in, out, err;
        in.write(text);
        const int status = prefix.empty()
                               ? runCliWithStdin(args, in.fd(), out.fd(), err.fd()).exitCode
                               : os::runProcess(prefix.front(), {args.begin() + 1, args.end()},
                                                in.fd(), out.fd(), err.fd());
        EXPECT_EQ(status, 2);
        EXPECT_EQ(err.read(),
                  "talvirance-cli : Le son est trop long pour un fichier WAV (plus de 4 Go).\n");
        EXPECT_EQ(out.read(), "");
        EXPECT_EQ(names(), std::vector<std::string>{});
    }
}

// A folder is refused as the other commands refuse it; a chunk that claims 4 GB is not read
// whole (a sparse file, where the file system allows one).
TEST_F(SonTest, EcouteRefusesAFolderAndReadsNoChunkWhole) {
    const Outcome folderRead = runCli({"ecoute", folder.string()});
    EXPECT_EQ(folderRead.exitCode, 3);
    EXPECT_EQ(folderRead.err, "talvirance-cli : lecture de « " + folder.string() +
                                  " » impossible : c'est un dossier\n");

    const std::string good = runCli({"son", "--echantillonnage", "8000"}, R"(.-\)").out;
    std::string header = good.substr(0, 36);
    header[16] = '\xF0'; // "fmt " of 0xFFFFFFF0 bytes, its first 16 those of the file
    header[17] = header[18] = header[19] = '\xFF';
    const std::string file = write("enorme.wav", header);
    std::error_code sparse;
    fs::resize_file(file, 20 + 0xFFFFFFF0ull, sparse);
    if (sparse)
        GTEST_SKIP() << "no sparse file of 4 GB here";
    std::ofstream(file, std::ios::binary | std::ios::app) << good.substr(36);
    std::vector<std::string> args = {"ecoute", file};
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    if (fs::exists("/usr/bin/prlimit"))
        args.insert(args.begin(), {"--as=" + std::to_string(400 << 20), TALVIRANCE_CLI_PATH});
#endif
    TempFile in, out, err;
    const int status = args.front() == "ecoute"
                           ? runCliWithStdin(args, in.fd(), out.fd(), err.fd()).exitCode
                           : os::runProcess("/usr/bin/prlimit", args, in.fd(), out.fd(), err.fd());
    fs::remove(file);
    EXPECT_EQ(status, 0) << err.read();
    EXPECT_EQ(out.read(), "A");
}

#ifndef _WIN32
// `son -o` started on a code of 106 MB of sound, stopped as soon as its file beside the target
// appears, while it writes it. A run that a busy machine let end before it could be stopped
// is tried again, the target put back as it was.
class StoppedSon {
public:
    StoppedSon(const SonTest& test, const std::string& target, const std::string& code)
        : test_(test) {
        in_.write(code);
        const std::size_t before = test_.names().size();
        const std::optional<std::string> kept =
            fs::exists(target) ? std::optional(readFile(target)) : std::nullopt;
        for (int attempt = 0; attempt < 10; ++attempt) {
            in_.seek(0);
            id_ = os::startProcess(TALVIRANCE_CLI_PATH, {"son", "-o", target}, in_.fd(), out_.fd(),
                                   err_.fd());
            if (id_ < 0)
                break;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (test_.names().size() <= before && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            os::sendSignal(id_, SIGSTOP);
            if (test_.names().size() > before)
                return;
            os::sendSignal(id_, SIGCONT);
            os::waitForProcess(id_);
            if (kept)
                std::ofstream(target, std::ios::binary) << *kept;
            else
                fs::remove(target);
        }
        ADD_FAILURE() << "never stopped while it wrote its file";
    }

    // Lets it go on after `signal` (0 for none): its exit code, and its error.
    std::pair<int, std::string> resume(int signal) {
        if (signal != 0)
            os::sendSignal(id_, signal);
        os::sendSignal(id_, SIGCONT);
        const int status = os::waitForProcess(id_);
        return {status, err_.read()};
    }

private:
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    const SonTest& test_;
    TempFile in_, out_, err_;
    int id_ = -1;
};

std::string longCode() {
    std::string code;
    for (int i = 0; i < 1000; ++i)
        code += R"(...\---\...\)";
    return code;
}

// Two runs on one target each write a file of their own: the one that ends last leaves its
// sound there, whole, and the other one, killed meanwhile, leaves nothing.
TEST_F(SonTest, TwoRunsOnOneTargetWriteFilesOfTheirOwn) {
    const std::string target = path("message.wav");
    const std::string code = longCode();
    const std::string longSound = runCli({"son"}, code).out;
    const std::string shortSound = runCli({"son"}, R"(.-\)").out;
    for (const int signal : {0, SIGTERM}) {
        SCOPED_TRACE(signal);
        StoppedSon stopped(*this, target, code);
        const Outcome quick = runCli({"son", "-o", target}, R"(.-\)");
        EXPECT_EQ(quick.exitCode, 0) << quick.err;
        EXPECT_TRUE(read("message.wav") == shortSound);
        const auto [status, error] = stopped.resume(signal);
        EXPECT_EQ(status, signal == 0 ? 0 : 128 + signal) << error;
        EXPECT_TRUE(read("message.wav") == (signal == 0 ? longSound : shortSound));
        EXPECT_EQ(names(), std::vector<std::string>{"message.wav"});
    }
}

// Interrupted while it writes, a run removes its file and leaves the target as it was.
TEST_F(SonTest, AnInterruptedRunLeavesNoFileBehind) {
    write("message.wav", "ancien");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        StoppedSon stopped(*this, path("message.wav"), longCode());
        EXPECT_EQ(stopped.resume(signal).first, 128 + signal);
        EXPECT_EQ(names(), std::vector<std::string>{"message.wav"});
        EXPECT_TRUE(read("message.wav") == "ancien");
    }
}
#endif

} // namespace
