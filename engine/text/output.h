#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace talvirance {

// Receives a coded text piece by piece, in order; the pieces together are the whole text.
using Sink = std::function<void(std::string_view)>;

// Size of the pieces handed to a sink when the caller does not choose one.
inline constexpr std::size_t kChunkSize = 64 * 1024;

// Gathers written text into pieces of `chunkSize` bytes (at least 1) for a sink, so that a
// coded text is never held whole. finish() hands over what is left.
class ChunkWriter {
public:
    ChunkWriter(const Sink& sink, std::size_t chunkSize);

    void put(char c) {
        if (used_ == buffer_.size())
            makeRoom(1);
        buffer_[used_++] = c;
    }
    void append(std::string_view text) {
        if (text.size() > buffer_.size() - used_)
            return appendInPieces(text);
        std::copy(text.begin(), text.end(), buffer_.begin() + used_);
        used_ += text.size();
    }
    // Room for `size` bytes after the written text, for loops that write many bytes between
    // two checks; commit() then keeps the first bytes of it. Any other call in between may
    // move the room.
    char* reserve(std::size_t size) {
        if (size > buffer_.size() - used_)
            makeRoom(size);
        return buffer_.data() + used_;
    }
    void commit(std::size_t size) { used_ += size; }
    void finish();

private:
    void appendInPieces(std::string_view text);
    // Hands over the full pieces, then grows the buffer when `size` bytes still do not fit.
    void makeRoom(std::size_t size);
    void handOverFullPieces();

    // The buffer starts small and doubles up to a piece, so that a short text costs little.
    static constexpr std::size_t kFirstBufferSize = 1024;

    const Sink& sink_;
    std::size_t chunkSize_;
    std::string buffer_; // its first `used_` bytes are written text
    std::size_t used_ = 0;
};

// Runs `write` on a ChunkWriter over `sink`, then hands over what is left.
void writeChunked(const Sink& sink, std::size_t chunkSize,
                  const std::function<void(ChunkWriter&)>& write);

// Runs `write` and returns everything it wrote as one string.
std::string writeToString(const std::function<void(ChunkWriter&)>& write);

} // namespace talvirance
