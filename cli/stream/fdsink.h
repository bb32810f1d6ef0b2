#pragma once

#include <cstddef>
#include <string_view>

namespace talvirance::cli {

// Pieces handed to the sink: large, so that the output takes few write(2) calls, yet bounded.
inline constexpr std::size_t kOutputChunkSize = 1 << 20;

// Writes pieces of a coded text to a file descriptor as they come. After a failed write the
// rest is dropped and error() tells why, so a pipeline never has to be interrupted.
class FdSink {
public:
    explicit FdSink(int fd)
        : fd_(fd) {}

    void write(std::string_view piece);
    int error() const { return error_; } // errno of the failed write, 0 if none

private:
    int fd_;
    int error_ = 0;
};

} // namespace talvirance::cli
