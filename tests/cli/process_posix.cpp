#include "process.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace clitest::os {
namespace {

// A tool that stops before reading all its input leaves the tests' pipe feeder writing to a
// closed pipe: the test process must get EPIPE there, not die of SIGPIPE. The tool itself is
// started with the default action, as a shell would start it.
[[maybe_unused]] const bool brokenPipesIgnored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;

} // namespace

int createTempFile(const std::string& directory) {
    std::string path = directory + "talvirance-cli-XXXXXX";
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0)
        unlink(path.c_str());
    return fd;
}

std::vector<int> createPipe() {
    int fds[2] = {-1, -1};
    if (pipe2(fds, O_CLOEXEC) != 0)
        return {-1, -1};
    return {fds[0], fds[1]};
}

void seekTo(int fd, long long offset) {
    lseek(fd, offset, SEEK_SET);
}

void closeFd(int fd) {
    close(fd);
}

int startProcess(const std::string& program, const std::vector<std::string>& args, int in, int out,
                 int err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // As a shell would start it in the foreground, whatever the tests' runner ignores.
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

int waitForProcess(int id) {
    int status = 0;
    waitpid(id, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void sendSignal(int id, int signal) {
    kill(id, signal);
}

int runProcess(const std::string& program, const std::vector<std::string>& args, int in, int out,
               int err) {
    const int id = startProcess(program, args, in, out, err);
    return id < 0 ? -1 : waitForProcess(id);
}

int openFullDevice() {
    return open("/dev/full", O_WRONLY | O_CLOEXEC);
}

int openDirectory() {
    return open("/", O_RDONLY | O_CLOEXEC);
}

} // namespace clitest::os
