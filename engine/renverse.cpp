#include "engine/renverse.h"

#include "engine/utf8.h"
#include "engine/writers.h"

#include <algorithm>
#include <cstring>

namespace talvirance {

namespace {

// Input bytes written into one reserved room: the room is checked once per block.
constexpr std::size_t kBlockSize = 4096;
// The longest character may start this many bytes before the block it ends in.
constexpr std::size_t kMaxOverhang = 3;

} // namespace

void writeRenvers(std::string_view Texte, ChunkWriter& out) {
    std::size_t end = Texte.size();
    while (end > 0) {
        const std::size_t blockStart = end - std::min(end, kBlockSize);
        // Every character is written with as many bytes as it has.
        char* const base = out.reserve(end - blockStart + kMaxOverhang);
        char* at = base;
        while (end > blockStart) {
            const auto last = static_cast<unsigned char>(Texte[end - 1]);
            if (last == '\n' && end > 1 && Texte[end - 2] == '\r') {
                // A line break CR LF comes out of the reversal as LF CR: write it back in its
                // order.
                *at++ = '\r';
                *at++ = '\n';
                end -= 2;
            } else if (last < 0x80) {
                *at++ = static_cast<char>(last);
                --end;
            } else {
                const TextChar c = charBefore(Texte, end);
                std::memcpy(at, c.bytes.data(), c.bytes.size());
                at += c.bytes.size();
                end -= c.bytes.size();
            }
        }
        out.commit(static_cast<std::size_t>(at - base));
    }
}

std::string ConvertRenvers(std::string_view Texte) {
    return writeToString([Texte](ChunkWriter& out) { writeRenvers(Texte, out); });
}

} // namespace talvirance
