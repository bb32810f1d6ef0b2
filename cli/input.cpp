/*
 * Loads a whole input into one InputBuffer. readAll() first asks for a mapping of the file, and
 * when none is given reads the descriptor block by block into heap memory that doubles when full.
 * Both kinds of block sit behind the same pointer, so the deleter's mappedLength records which one
 * it is and how to give it back.
 */
#include "cli/input.h"

#include "cli/blocksizes.h"
#include "cli/system.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace talvirance::cli {
namespace {

// Largest single read: Linux transfers at most about 2 GB per call anyway.
constexpr std::size_t kMaxRead = std::size_t{1} << 30;

} // namespace

void InputRelease::operator()(char* p) const {
    if (mappedLength != 0)
        os::unmapFile(p, mappedLength);
    else
        std::free(p);
}

void InputBuffer::releaseMapped(std::size_t from, std::size_t to) const {
    // Positions count from the start of the text, so begin_ is added to reach the block. A heap
    // block is left alone, and an empty or reversed range stops here, before to - from could wrap
    // around.
    if (data_.get_deleter().mappedLength != 0 && from < to)
        os::releaseMappedPages(data_.get() + begin_ + from, to - from);
}

// Works on a heap block or on none yet, never on a mapped one, which realloc cannot take. On
// failure the old block and its contents stay owned by data_.
bool InputBuffer::reserve(std::size_t capacity) {
    char* grown = static_cast<char*>(std::realloc(data_.get(), capacity));
    if (grown == nullptr)
        return false;
    (void)data_.release(); // realloc already freed or kept the old block
    data_.reset(grown);
    capacity_ = capacity;
    return true;
}

int readInto(int fd, InputBuffer& buffer) {
    if (buffer.capacity_ == 0 && !buffer.reserve(kInitialCapacity))
        return ENOMEM;
    for (;;) {
        // Growing before the read keeps room above zero: a read of zero bytes would return 0 and
        // pass for the end of the input.
        if (buffer.size_ == buffer.capacity_ && !buffer.reserve(buffer.capacity_ * 2))
            return ENOMEM;
        const std::size_t room = std::min(buffer.capacity_ - buffer.size_, kMaxRead);
        const long long got = os::readSome(fd, buffer.data_.get() + buffer.size_, room);
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        buffer.size_ += static_cast<std::size_t>(got);
    }
}

std::optional<InputBuffer> mapInput(int fd) {
    const std::optional<os::FileMapping> mapped = os::mapFile(fd);
    if (!mapped)
        return std::nullopt;
    InputBuffer buffer;
    buffer.data_ = std::unique_ptr<char, InputRelease>(mapped->data, InputRelease{mapped->length});
    // data_ keeps the start of the mapping, which unmapping needs, while the text begins at the
    // position: length 100 and position 30 give a text of 70 bytes.
    buffer.begin_ = mapped->position;
    buffer.size_ = mapped->length - mapped->position;
    return buffer;
}

ReadResult readAll(int fd) {
    ReadResult result;
    if (std::optional<InputBuffer> mapped = mapInput(fd)) {
        result.input = std::move(*mapped);
        return result;
    }
    result.error = readInto(fd, result.input);
    return result;
}

} // namespace talvirance::cli
