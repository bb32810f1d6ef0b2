#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace talvirance::cli {

struct ReadResult;

// Unmaps a mapping of `mappedLength` bytes, or frees a block when that is 0.
struct InputRelease {
    std::size_t mappedLength = 0;
    void operator()(char* p) const;
};

// A whole input held in memory: a read-only mapping of a regular file, or a block read from a
// pipe or terminal. A block that outgrows kHeldInMemory goes on in a temporary file, which is
// mapped once the input is read (finishReading).
class InputBuffer {
public:
    InputBuffer() = default;
    ~InputBuffer();
    InputBuffer(InputBuffer&& other) noexcept;
    InputBuffer& operator=(InputBuffer&& other) noexcept;

    // The input, once read.
    std::string_view text() const { return {data_.get() + begin_, size_}; }
    // How many bytes were read so far.
    std::size_t size() const { return spilled_ + size_; }
    // When the input is a mapped file, lets the system take back the memory of
    // text().substr(from, to - from), which stays readable; nothing for a block. Only pages
    // wholly inside go, and the system may map a file in pages of 2 MB: a caller that lets go
    // of a file part by part makes each part overlap the one before, so that no page astride
    // two parts stays.
    void releaseMapped(std::size_t from, std::size_t to) const;

private:
    friend std::optional<InputBuffer> mapInput(int fd);

    friend int readInto(int fd, InputBuffer& buffer);
    friend int appendTo(InputBuffer& buffer, std::string_view bytes);
    friend int finishReading(InputBuffer& buffer);

    // Moves the block to the end of the temporary file, which it opens the first time. When
    // the file cannot be had or written, what went to it comes back into the block and the
    // rest of the input stays in memory: false then, or ENOMEM in `error` if it cannot.
    bool spill(int& error);
    // Brings back into the block what went to the temporary file: the errno of a failure.
    int takeBackSpilled();
    void closeSpill();

    // Room for one byte more in the block at least: the block grown, or, past kHeldInMemory,
    // emptied into the temporary file. The errno of a failure.
    int makeRoom();
    // Grows the block with realloc rather than through std::string: for large blocks glibc
    // moves the pages (mremap) instead of copying them, and nothing is zero-filled, so a pipe
    // of N bytes costs N bytes of memory and no second copy.
    bool reserve(std::size_t capacity);

    std::unique_ptr<char, InputRelease> data_;
    std::size_t begin_ = 0;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    int spill_ = -1;          // the temporary file, -1 while there is none
    std::size_t spilled_ = 0; // the bytes written to it, which come before the block's
    bool spillFailed_ = false;
};

struct ReadResult {
    InputBuffer input;
    int error = 0; // errno of the failed read, 0 on success
};

// The file open on `fd` from its current position to its end, mapped read-only; nothing when
// it is not a regular, non-empty file or cannot be mapped. If such a file shrinks while it is
// mapped (Windows forbids that), the program ends with an error message and exit code 3
// instead of dying of SIGBUS.
std::optional<InputBuffer> mapInput(int fd);

// Reads `fd` from its current position to its end. A regular file is mapped rather than
// copied (mapInput): the pages it already has in the page cache are used as they are. Other
// inputs are read into a block that grows by doubling.
ReadResult readAll(int fd);

// Reads `fd` to its end after what `buffer` holds, which must be a block and not a mapping.
// Returns the errno of the failed read, 0 on success. Past kHeldInMemory bytes, the bytes go to
// a temporary file, or stay in memory when none can be written.
int readInto(int fd, InputBuffer& buffer);

// The same for `bytes` already read, appended to what `buffer` holds.
int appendTo(InputBuffer& buffer, std::string_view bytes);

// Ends the reading of `buffer`: what went to a temporary file is mapped, so that text() gives
// every byte read. Returns the errno of a failure, 0 on success.
int finishReading(InputBuffer& buffer);

} // namespace talvirance::cli
