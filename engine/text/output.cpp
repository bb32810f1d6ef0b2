/*
 * Cuts written text into pieces of chunkSize_ bytes for the sink, holding pending bytes at the
 * front of buffer_. A write that lacks space goes through makeRoom, which hands over full pieces
 * before growing the buffer. Only finish() sends a shorter piece, so it comes last.
 */
#include "engine/text/output.h"

#include <algorithm>

namespace talvirance {

ChunkWriter::ChunkWriter(const Sink& sink, std::size_t chunkSize)
    : sink_(sink)
    , chunkSize_(std::max<std::size_t>(chunkSize, 1))
    , buffer_(std::min(chunkSize_, kFirstBufferSize), '\0') {}

void ChunkWriter::appendInPieces(std::string_view text) {
    while (!text.empty()) {
        if (used_ == buffer_.size())
            makeRoom(1);
        const std::size_t taken = std::min(buffer_.size() - used_, text.size());
        std::copy_n(text.data(), taken, buffer_.data() + used_);
        used_ += taken;
        text.remove_prefix(taken);
    }
}

void ChunkWriter::makeRoom(std::size_t size) {
    handOverFullPieces();
    if (size > buffer_.size() - used_)
        buffer_.resize(std::max(used_ + size, std::min(chunkSize_, 2 * buffer_.size())));
}

void ChunkWriter::handOverFullPieces() {
    std::size_t start = 0;
    // After such a reserve(), several pieces can be waiting: with chunkSize_ 4 and used_ 10, two
    // go out and 2 bytes move to the front.
    for (; used_ - start >= chunkSize_; start += chunkSize_)
        sink_(std::string_view(buffer_.data() + start, chunkSize_));
    if (start == 0)
        return;
    std::copy(buffer_.begin() + start, buffer_.begin() + used_, buffer_.begin());
    used_ -= start;
}

void ChunkWriter::finish() {
    handOverFullPieces();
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
    // The writer keeps a reference to the temporary Sink, which lives until this call returns.
    writeChunked([&result](std::string_view piece) { result.append(piece); }, kChunkSize, write);
    return result;
}

} // namespace talvirance
