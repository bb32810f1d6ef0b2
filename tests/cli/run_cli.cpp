#include "run_cli.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace clitest {
namespace {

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

} // namespace

TempFile::TempFile() {
    std::string path = testing::TempDir() + "talvirance-cli-XXXXXX";
    fd_ = mkostemp(path.data(), O_CLOEXEC);
    EXPECT_GE(fd_, 0) << "mkostemp: " << errno;
    unlink(path.c_str());
}

TempFile::~TempFile() {
    close(fd_);
}

void TempFile::write(const std::string& text) const {
    EXPECT_EQ(::write(fd_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    lseek(fd_, 0, SEEK_SET);
}

std::string TempFile::read() const {
    std::string text;
    char block[1 << 16];
    lseek(fd_, 0, SEEK_SET);
    ssize_t got;
    while ((got = ::read(fd_, block, sizeof block)) > 0)
        text.append(block, static_cast<std::size_t>(got));
    return text;
}

Outcome runCliWithStdin(const std::vector<std::string>& args, int stdinFd, int stdoutFd) {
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
