#include "cli/system.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace talvirance::cli::os {
namespace {

// Set before the file is mapped, so never while the handler may run.
std::string lostPagesMessage =
    "talvirance-cli : le fichier d'entrée a été raccourci pendant la lecture\n";

std::atomic_flag lostPagesSaid;

// A mapped file that shrinks under us raises SIGBUS on the lost pages, on every thread that
// reads them: the first says so and ends the tool, the others wait for that end.
void exitOnLostPages(int) {
    if (lostPagesSaid.test_and_set())
        for (;;)
            ::pause();
    (void)!::write(STDERR_FILENO, lostPagesMessage.data(), lostPagesMessage.size());
    _exit(3);
}

// The path the handler below removes: removedPath while removedOnInterrupt points at it.
std::string removedPath;
std::atomic<const char*> removedOnInterrupt{nullptr};

// The handler is reset as it runs (SA_RESETHAND): the signal, raised again, ends the tool once
// the handler returns, as it would have without it.
void removeAndStop(int signal) {
    if (const char* path = removedOnInterrupt.exchange(nullptr))
        ::unlink(path);
    ::raise(signal);
}

void handleInterrupts() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        // A signal ignored (nohup, a shell's background job) stays ignored.
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = removeAndStop;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

} // namespace

std::vector<std::string> startProgram(int argc, char** argv) {
    // Nothing else here depends on the locale.
    std::setlocale(LC_MESSAGES, "");
#ifdef M_MMAP_THRESHOLD
    // glibc raises its threshold for mapping a block of its own each time such a block is
    // freed; the blocks of a few megabytes that the cores grow and free then came from heaps
    // that kept the memory, and the peak of a large message grew by half. Thresholds set stay
    // where they are: blocks of 1 MB and more mapped and given back, the heap's free top kept
    // up to 16 MB for the smaller ones, rather than given back and faulted in again.
    (void)mallopt(M_MMAP_THRESHOLD, 1 << 20);
    (void)mallopt(M_TRIM_THRESHOLD, 16 << 20);
#endif
#ifdef F_SETPIPE_SZ
    // Input is read and output written in blocks of 1 MB: a pipe of the default 64 KB would
    // pass each in sixteen turns of the process at its other end. A failure (a limit set
    // lower) leaves the pipe as it was.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO})
        if (struct stat status{}; fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode))
            (void)fcntl(fd, F_SETPIPE_SZ, 1 << 20);
#endif
    return {argv + 1, argv + argc};
}

std::optional<FileMapping> mapFile(int fd) {
    struct stat status {};
    const off_t position = lseek(fd, 0, SEEK_CUR);
    // Files of /proc and the like say they are empty: those are read like a pipe.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0 ||
        position < 0 || position > status.st_size)
        return std::nullopt;
    const auto length = static_cast<std::size_t>(status.st_size);
    void* mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED)
        return std::nullopt;
    std::signal(SIGBUS, exitOnLostPages);
    madvise(mapped, length, MADV_WILLNEED);
    return FileMapping{static_cast<char*>(mapped), length, static_cast<std::size_t>(position)};
}

void unmapFile(char* data, std::size_t length) {
    munmap(data, length);
}

void releaseMappedPages(const char* data, std::size_t length) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + length) / page * page;
    // The mapping is private and never written: its pages come back from the file unchanged.
    if (start < end)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

long long readSome(int fd, char* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

long long writeSome(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int openForReading(const std::string& path) {
    int fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

void closeFile(int fd) {
    ::close(fd);
}

int openTemporaryFile() {
    const char* const folder = std::getenv("TMPDIR");
    std::string path = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    path += "/talvirance-XXXXXX";
    // mkostemp creates the file with a name of its own, for the user alone; unlinked at once,
    // it goes with its descriptor.
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(path.c_str());
    return fd;
}

int createRemovedOnInterrupt(const std::string& path) {
    static const bool handled = (handleInterrupts(), true);
    (void)handled;
    // Held back from the file's creation until it is known to the handler.
    sigset_t interrupts;
    sigset_t before;
    sigemptyset(&interrupts);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&interrupts, signal);
    pthread_sigmask(SIG_BLOCK, &interrupts, &before);
    int fd;
    do
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    const int error = errno;
    if (fd >= 0) {
        removedOnInterrupt.store(nullptr);
        removedPath = path;
        removedOnInterrupt.store(removedPath.c_str());
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return fd;
}

void keepOnInterrupt() {
    removedOnInterrupt.store(nullptr);
}

void nameMappedFile(const std::string& subject) {
    lostPagesMessage = "talvirance-cli : " + subject + " a été raccourci pendant la lecture\n";
}

std::variant<int, std::string> runHelper(const char* program, char** argv) {
    // The folder of this program; without /proc, argv[0] says it when started by a path. The
    // current folder is never looked in: a program left there would run in the tool's place.
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
    self = length > 0 ? self.substr(0, static_cast<std::size_t>(length)) : argv[0];
    const std::size_t slash = self.rfind('/');
    if (slash == std::string::npos)
        return systemErrorText(ENOENT);
    const std::string folder = self.substr(0, slash);
    // Beside the tool in the build tree, in the helpers' folder once installed.
    int error = ENOENT;
    for (const std::string& place : {folder, folder + "/" + TALVIRANCE_HELPER_FOLDER}) {
        const std::string path = place + "/" + program;
        ::execv(path.c_str(), argv);
        if (errno != ENOENT)
            error = errno;
    }
    return systemErrorText(error);
}

std::size_t usableCores() {
#ifdef CPU_COUNT
    if (cpu_set_t allowed; sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
#endif
    // More cores than a cpu_set_t holds, or no affinity to ask for: the machine's.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string systemErrorText(int error) {
    return std::strerror(error);
}

} // namespace talvirance::cli::os
