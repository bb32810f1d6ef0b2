#include "cli/input.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvirance::cli {
namespace {

// Block size for inputs whose size is not known in advance.
constexpr std::size_t kInitialCapacity = 1 << 20;
// Largest single read(2): Linux transfers at most about 2 GB per call anyway.
constexpr std::size_t kMaxRead = std::size_t{1} << 30;

// A mapped file that shrinks under us raises SIGBUS on the lost pages.
void exitOnLostPages(int) {
    constexpr char kMessage[] = "talvirance-cli : le fichier d'entrée a été raccourci pendant "
                                "la lecture\n";
    (void)!::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(3);
}

} // namespace

void InputRelease::operator()(char* p) const {
    if (mappedLength != 0)
        munmap(p, mappedLength);
    else
        std::free(p);
}

bool InputBuffer::reserve(std::size_t capacity) {
    char* grown = static_cast<char*>(std::realloc(data_.get(), capacity));
    if (grown == nullptr)
        return false;
    (void)data_.release(); // realloc already freed or kept the old block
    data_.reset(grown);
    capacity_ = capacity;
    return true;
}

ReadResult readAll(int fd) {
    ReadResult result;
    InputBuffer& buffer = result.input;

    struct stat status {};
    const off_t position = lseek(fd, 0, SEEK_CUR);
    // Files of /proc and the like say they are empty: those are read like a pipe.
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 && position >= 0 &&
        position <= status.st_size) {
        const auto length = static_cast<std::size_t>(status.st_size);
        void* mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            std::signal(SIGBUS, exitOnLostPages);
            madvise(mapped, length, MADV_WILLNEED);
            buffer.data_ = std::unique_ptr<char, InputRelease>(static_cast<char*>(mapped),
                                                               InputRelease{length});
            buffer.begin_ = static_cast<std::size_t>(position);
            buffer.size_ = length - buffer.begin_;
            return result;
        }
    }

    if (!buffer.reserve(kInitialCapacity)) {
        result.error = ENOMEM;
        return result;
    }
    for (;;) {
        if (buffer.size_ == buffer.capacity_ && !buffer.reserve(buffer.capacity_ * 2)) {
            result.error = ENOMEM;
            return result;
        }
        const std::size_t room = std::min(buffer.capacity_ - buffer.size_, kMaxRead);
        const ssize_t got = ::read(fd, buffer.data_.get() + buffer.size_, room);
        if (got == 0)
            return result;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result.error = errno;
            return result;
        }
        buffer.size_ += static_cast<std::size_t>(got);
    }
}

} // namespace talvirance::cli
