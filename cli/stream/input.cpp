/*
 * Gathers an input either as a mapping of a regular file or in a malloc'ed block that readInto()
 * and appendTo() fill, calling makeRoom() before each copy. A block full at kHeldInMemory or more
 * empties into a temporary file and is filled again; if that file fails, its bytes come back and
 * the input stays in memory. spilled_ counts the bytes in the file, size_ those in the block after
 * them. finishReading() comes last, as text() sees only the block until then.
 */
#include "cli/stream/input.h"

#include "cli/stream/blocksizes.h"
#include "cli/system.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace talvirance::cli {
namespace {

// Largest single read: Linux transfers at most about 2 GB per call anyway.
constexpr std::size_t kMaxRead = std::size_t{1} << 30;

// Writes the whole of `bytes` to `fd`: false on a failure, errno set.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const long long wrote = os::writeSome(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        // Taking nothing counts as a failure too, so the loop cannot spin without progress.
        if (wrote <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

} // namespace

InputBuffer::~InputBuffer() {
    closeSpill();
}

// The source gives up its descriptor, so that its destructor does not close the file this buffer
// now owns.
InputBuffer::InputBuffer(InputBuffer&& other) noexcept
    : data_(std::move(other.data_))
    , begin_(other.begin_)
    , size_(other.size_)
    , capacity_(other.capacity_)
    , spill_(std::exchange(other.spill_, -1))
    , spilled_(other.spilled_)
    , spillFailed_(other.spillFailed_) {}

InputBuffer& InputBuffer::operator=(InputBuffer&& other) noexcept {
    if (this != &other) {
        closeSpill();
        data_ = std::move(other.data_);
        begin_ = other.begin_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        spill_ = std::exchange(other.spill_, -1);
        spilled_ = other.spilled_;
        spillFailed_ = other.spillFailed_;
    }
    return *this;
}

void InputBuffer::closeSpill() {
    if (spill_ >= 0)
        os::closeFile(spill_);
    spill_ = -1;
}

bool InputBuffer::spill(int& error) {
    if (spillFailed_)
        return false;
    if (spill_ < 0)
        spill_ = os::openTemporaryFile();
    if (spill_ >= 0 && writeAll(spill_, {data_.get(), size_})) {
        spilled_ += size_;
        size_ = 0;
        return true;
    }
    // From now on spill() returns at once with `error` untouched, and makeRoom() goes on by
    // doubling the block.
    spillFailed_ = true;
    error = takeBackSpilled();
    return false;
}

int InputBuffer::takeBackSpilled() {
    if (spilled_ != 0) {
        const std::optional<os::FileMapping> mapped = os::mapFile(spill_);
        // A write that failed midway may have left the file longer than spilled_; the surplus is
        // still in the block, so only spilled_ bytes are copied back.
        if (!mapped || mapped->length < spilled_)
            return ENOMEM;
        const std::unique_ptr<char, InputRelease> file(mapped->data, InputRelease{mapped->length});
        std::unique_ptr<char, InputRelease> block(
            static_cast<char*>(std::malloc(2 * (spilled_ + size_))));
        if (!block)
            return ENOMEM;
        std::copy_n(file.get(), spilled_, block.get());
        std::copy_n(data_.get(), size_, block.get() + spilled_);
        data_ = std::move(block);
        // Set while size_ still counts the block alone: with 32 MiB in the file and 16 in the
        // block, 96 MiB are allocated and 48 used.
        capacity_ = 2 * (spilled_ + size_);
        size_ += spilled_;
        spilled_ = 0;
    }
    closeSpill();
    return 0;
}

int finishReading(InputBuffer& buffer) {
    if (buffer.spill_ < 0)
        return 0;
    int error = 0;
    // False with `error` at 0 means that the whole input is back in the block, where text()
    // already gives it.
    if (!buffer.spill(error))
        return error;
    std::optional<os::FileMapping> mapped = os::mapFile(buffer.spill_);
    if (!mapped)
        return buffer.takeBackSpilled();
    buffer.closeSpill();
    // The mapping starts the input: the file's position is at its end.
    buffer.data_ = std::unique_ptr<char, InputRelease>(mapped->data, InputRelease{mapped->length});
    buffer.begin_ = 0;
    buffer.size_ = buffer.spilled_;
    buffer.capacity_ = 0;
    buffer.spilled_ = 0;
    return 0;
}

void InputRelease::operator()(char* p) const {
    if (mappedLength != 0)
        os::unmapFile(p, mappedLength);
    else
        std::free(p);
}

void InputBuffer::releaseMapped(std::size_t from, std::size_t to) const {
    if (data_.get_deleter().mappedLength != 0 && from < to)
        os::releaseMappedPages(data_.get() + begin_ + from, to - from);
}

bool InputBuffer::reserve(std::size_t capacity) {
    // On a null pointer realloc allocates the first block; when it fails, data_ still owns the old
    // one.
    char* grown = static_cast<char*>(std::realloc(data_.get(), capacity));
    if (grown == nullptr)
        return false;
    (void)data_.release(); // realloc already freed or kept the old block
    data_.reset(grown);
    capacity_ = capacity;
    return true;
}

int InputBuffer::makeRoom() {
    if (capacity_ == 0)
        return reserve(kInitialCapacity) ? 0 : ENOMEM;
    if (size_ < capacity_)
        return 0;
    // Past kHeldInMemory the block empties into the temporary file rather than grow.
    int error = 0;
    // Blocks double from 1 to 16 MiB, then spill when full. If the first spill fails, the block is
    // still full and doubles below; if a later one does, takeBackSpilled() has left half of the
    // new block free.
    const bool spilled = size_ >= kHeldInMemory && spill(error);
    if (error != 0)
        return error;
    if (!spilled && size_ == capacity_ && !reserve(capacity_ * 2))
        return ENOMEM;
    return 0;
}

int readInto(int fd, InputBuffer& buffer) {
    for (;;) {
        if (const int error = buffer.makeRoom(); error != 0)
            return error;
        const std::size_t room = std::min(buffer.capacity_ - buffer.size_, kMaxRead);
        const long long got = os::readSome(fd, buffer.data_.get() + buffer.size_, room);
        // makeRoom() left at least one byte free, so 0 means the end of the input, not an empty
        // request.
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

int appendTo(InputBuffer& buffer, std::string_view bytes) {
    while (!bytes.empty()) {
        if (const int error = buffer.makeRoom(); error != 0)
            return error;
        const std::size_t taken = std::min(buffer.capacity_ - buffer.size_, bytes.size());
        std::copy_n(bytes.data(), taken, buffer.data_.get() + buffer.size_);
        buffer.size_ += taken;
        bytes.remove_prefix(taken);
    }
    return 0;
}

std::optional<InputBuffer> mapInput(int fd) {
    const std::optional<os::FileMapping> mapped = os::mapFile(fd);
    if (!mapped)
        return std::nullopt;
    InputBuffer buffer;
    buffer.data_ = std::unique_ptr<char, InputRelease>(mapped->data, InputRelease{mapped->length});
    // The mapping starts at the file's first byte, the input at the descriptor's position: a file
    // of 100 bytes at position 40 gives begin_ 40 and size_ 60.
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
    // Bytes may still be in the temporary file afterwards: the caller runs finishReading() before
    // using text().
    result.error = readInto(fd, result.input);
    return result;
}

} // namespace talvirance::cli
