/*
 * Gathers text in a buffer and hands it to a sink in pieces of at most the chunk size, or joins
 * those pieces into one string.
 */
#include "engine/output.h"

#include <algorithm>

namespace talvirance {

// A chunk size of 0 becomes 1, since appendInPieces would never end with an empty buffer.
ChunkWriter::ChunkWriter(const Sink& sink, std::size_t chunkSize)
    : sink_(sink)
    , chunkSize_(std::max<std::size_t>(chunkSize, 1))
    , buffer_(std::min(chunkSize_, kChunkSize), '\0') {}

void ChunkWriter::appendInPieces(std::string_view text) {
    while (!text.empty()) {
        if (used_ == buffer_.size())
            makeRoom();
        const std::size_t taken = std::min(buffer_.size() - used_, text.size());
        std::copy_n(text.data(), taken, buffer_.data() + used_);
        used_ += taken;
        text.remove_prefix(taken);
    }
}

void ChunkWriter::makeRoom() {
    // With a chunk size of 10, a full buffer of 4 grows to 8, then 10, and only then is flushed.
    if (used_ == chunkSize_)
        flush();
    else
        buffer_.resize(std::min(chunkSize_, 2 * buffer_.size()));
}

void ChunkWriter::flush() {
    if (used_ == 0)
        return;
    sink_(std::string_view(buffer_.data(), used_));
    used_ = 0;
}

void writeChunked(const Sink& sink, std::size_t chunkSize,
                  const std::function<void(ChunkWriter&)>& write) {
    ChunkWriter out(sink, chunkSize);
    write(out);
    out.finish();
}

std::string writeToString(const std::function<void(ChunkWriter&)>& write) {
    std::string result;
    // Each piece views the writer's reused buffer, so it must be copied during the call.
    writeChunked([&result](std::string_view piece) { result.append(piece); }, kChunkSize, write);
    return result;
}

} // namespace talvirance
