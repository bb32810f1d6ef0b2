#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace talvirance::cli {

struct ReadResult;

// A whole input held in one block of memory.
class InputBuffer {
public:
    std::string_view text() const { return {data_.get(), size_}; }

private:
    friend ReadResult readAll(int fd);

    // Grows the block with realloc rather than through std::string: for large blocks glibc
    // moves the pages (mremap) instead of copying them, and nothing is zero-filled, so a pipe
    // of N bytes costs N bytes of memory and no second copy.
    bool reserve(std::size_t capacity);

    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

struct ReadResult {
    InputBuffer input;
    int error = 0; // errno of the failed read, 0 on success
};

// Reads `fd` to its end. A regular file is read into a block of its own size; other inputs
// (pipes, terminals) into a block that grows by doubling.
ReadResult readAll(int fd);

} // namespace talvirance::cli
