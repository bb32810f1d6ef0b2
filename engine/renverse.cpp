#include "engine/renverse.h"

#include "engine/graphemes.h"
#include "engine/writers.h"

#include <cstring>

namespace talvirance {

namespace {

// Bytes of output written into one reserved room: the room is checked once per block.
constexpr std::size_t kBlockSize = 4096;

} // namespace

void writeRenvers(std::string_view Texte, ChunkWriter& out) {
    ClustersBackward clusters(Texte);
    std::size_t end = Texte.size();
    while (end > 0) {
        char* const base = out.reserve(kBlockSize);
        std::size_t used = 0;
        while (end > 0) {
            // Between two ASCII characters there is always a cluster break, but in CR LF.
            while (end >= 2 && used < kBlockSize) {
                const auto last = static_cast<unsigned char>(Texte[end - 1]);
                const auto before = static_cast<unsigned char>(Texte[end - 2]);
                if (((last | before) & 0x80) != 0 || (last == '\n' && before == '\r'))
                    break;
                base[used++] = static_cast<char>(last);
                --end;
            }
            // Each cluster is written whole and in its own order: a CR LF line break stays CR
            // LF, a letter keeps its accents after it.
            const std::size_t start = clusters.startBefore(end);
            const std::size_t size = end - start;
            if (used + size > kBlockSize) {
                if (used == 0) { // a cluster longer than a block
                    out.append(Texte.substr(start, size));
                    end = start;
                }
                break;
            }
            std::memcpy(base + used, Texte.data() + start, size);
            used += size;
            end = start;
        }
        out.commit(used);
    }
}

std::string ConvertRenvers(std::string_view Texte) {
    return writeToString([Texte](ChunkWriter& out) { writeRenvers(Texte, out); });
}

} // namespace talvirance
