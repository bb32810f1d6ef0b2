#pragma once

// Binary as web pages write text: each character a byte of 7 or 8 digits ("01001000" for H),
// groups of several bytes cut into bytes; read back into the text itself.

#include "engine/reading/groups.h"
#include "engine/text/output.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace talvirance {

class AsciiBytesReader {
public:
    // The text goes to `text` in pieces of `chunkSize` bytes; `text` must outlive the reader.
    AsciiBytesReader(const Sink& text, std::size_t chunkSize);

    // Reads `part`, which follows the parts read before and ends before a group unless `last`.
    // A group of 7 digits is one byte, a group of a multiple of 8 digits that many bytes;
    // bytes above 127 are read as UTF-8 when they make it, else as Windows-1252. Other groups,
    // and bytes of control characters but tab and line breaks, are unknown, between brackets.
    // Runs of separators that end a word or a sentence (breakOfRun) write " " or ". ".
    void read(std::string_view part, bool last);

    // Offsets of unknown groups count from the start of the first part.
    DecodeResult& result() { return result_; }
    DecodeResult finish();

private:
    void readGroup(std::string_view group, std::size_t offset);
    void putByte(unsigned char byte, std::string_view digits, std::size_t offset);
    void flushHighBytes();

    ChunkWriter out_;
    DecodeResult result_;
    std::size_t partStart_ = 0;
    std::size_t groupIndex_ = 0;
    std::string highBytes_;    // bytes above 127 not written yet
    std::string_view pending_; // the text of the run after the last group
};

} // namespace talvirance
