#include "cli/input.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace talvirance::cli {
namespace {

// Block size for inputs whose size is not known in advance.
constexpr std::size_t kInitialCapacity = 1 << 20;
// Largest single read(2): Linux transfers at most about 2 GB per call anyway.
constexpr std::size_t kMaxRead = std::size_t{1} << 30;

// The rest of `fd` when it is a regular file, plus one byte so that reaching its end needs no
// growth; otherwise kInitialCapacity.
std::size_t initialCapacity(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return kInitialCapacity;
    const off_t position = lseek(fd, 0, SEEK_CUR);
    if (position < 0 || status.st_size < position)
        return kInitialCapacity;
    return static_cast<std::size_t>(status.st_size - position) + 1;
}

} // namespace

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
    if (!buffer.reserve(initialCapacity(fd))) {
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
