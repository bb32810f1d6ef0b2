#include "engine/output.h"

#include <algorithm>

namespace talvirance {

ChunkWriter::ChunkWriter(const Sink& sink, std::size_t chunkSize)
    : sink_(sink)
    , chunkSize_(std::max<std::size_t>(chunkSize, 1)) {
    buffer_.reserve(std::min(chunkSize_, kChunkSize));
}

void ChunkWriter::append(std::string_view text) {
    while (!text.empty()) {
        const std::size_t room = chunkSize_ - buffer_.size();
        const std::size_t taken = std::min(room, text.size());
        buffer_.append(text.substr(0, taken));
        text.remove_prefix(taken);
        if (buffer_.size() >= chunkSize_)
            flush();
    }
}

void ChunkWriter::flush() {
    if (buffer_.empty())
        return;
    sink_(buffer_);
    buffer_.clear();
}

void writeChunked(const Sink& sink, std::size_t chunkSize,
                  const std::function<void(ChunkWriter&)>& write) {
    ChunkWriter out(sink, chunkSize);
    write(out);
    out.finish();
}

std::string writeToString(const std::function<void(ChunkWriter&)>& write) {
    std::string result;
    writeChunked([&result](std::string_view piece) { result.append(piece); }, kChunkSize, write);
    return result;
}

} // namespace talvirance
