#include "run_cli.h"

#include "cli/system.h"
#include "process.h"

#include <cstdlib>
#include <thread>

namespace clitest {
namespace {

// Writes `text` into a pipe from another thread, so that the tool can fill its output
// meanwhile without either side blocking the other.
class PipeFeeder {
public:
    explicit PipeFeeder(const std::string& text)
        : fds_(os::createPipe()) {
        EXPECT_GE(fds_[0], 0) << "cannot make a pipe";
        writer_ = std::thread([this, &text] {
            std::size_t done = 0;
            while (done < text.size()) {
                const long long n =
                    talvirance::cli::os::writeSome(fds_[1], text.data() + done, text.size() - done);
                if (n <= 0)
                    break;
                done += static_cast<std::size_t>(n);
            }
            os::closeFd(fds_[1]);
        });
    }
    // The read end is closed first: a tool that stopped early leaves input unread, and the
    // writer then ends on a failed write instead of waiting for room forever.
    ~PipeFeeder() {
        os::closeFd(fds_[0]);
        writer_.join();
    }
    PipeFeeder(const PipeFeeder&) = delete;
    PipeFeeder& operator=(const PipeFeeder&) = delete;

    int readEnd() const { return fds_[0]; }

private:
    std::vector<int> fds_;
    std::thread writer_;
};

// The folder of the test's own temporary files, read once, so that a test may point the
// tool's elsewhere.
const std::string& tempFolder() {
    static const std::string folder = testing::TempDir();
    return folder;
}

} // namespace

EnvironmentVariable::EnvironmentVariable(const char* name, const char* value)
    : name_(name) {
    if (const char* old = std::getenv(name))
        saved_ = old;
    set(name, value);
}

EnvironmentVariable::~EnvironmentVariable() {
    set(name_, saved_ ? saved_->c_str() : nullptr);
}

void EnvironmentVariable::set(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value ? value : "");
#else
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}

TempFile::TempFile()
    : fd_(os::createTempFile(tempFolder())) {
    EXPECT_GE(fd_, 0) << "cannot make a temporary file in " << tempFolder();
}

TempFile::~TempFile() {
    os::closeFd(fd_);
}

void TempFile::write(const std::string& text) const {
    EXPECT_EQ(talvirance::cli::os::writeSome(fd_, text.data(), text.size()),
              static_cast<long long>(text.size()));
    seek(0);
}

void TempFile::seek(long long offset) const {
    os::seekTo(fd_, offset);
}

std::string TempFile::read() const {
    std::string text;
    char block[1 << 16];
    seek(0);
    long long got;
    while ((got = talvirance::cli::os::readSome(fd_, block, sizeof block)) > 0)
        text.append(block, static_cast<std::size_t>(got));
    return text;
}

Outcome runCliWithStdin(const std::vector<std::string>& args, int stdinFd, int stdoutFd,
                        int stderrFd) {
    TempFile out;
    TempFile err;
    Outcome outcome;
    outcome.exitCode =
        os::runProcess(TALVIRANCE_CLI_PATH, args, stdinFd, stdoutFd >= 0 ? stdoutFd : out.fd(),
                       stderrFd >= 0 ? stderrFd : err.fd());
    EXPECT_GE(outcome.exitCode, 0) << "cannot start " << TALVIRANCE_CLI_PATH;
    outcome.out = out.read();
    outcome.err = err.read();
    return outcome;
}

Outcome runCli(const std::vector<std::string>& args, const std::string& input, Stdin how) {
    if (how == Stdin::Pipe) {
        PipeFeeder feeder(input);
        return runCliWithStdin(args, feeder.readEnd());
    }
    TempFile in;
    in.write(input);
    return runCliWithStdin(args, in.fd());
}

void expectRun(const CliCase& c) {
    const Outcome outcome = runCli(c.args, c.input);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
}

} // namespace clitest
