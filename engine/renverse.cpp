#include "engine/renverse.h"

#include "engine/utf8.h"
#include "engine/writers.h"

namespace talvirance {

void writeRenvers(std::string_view Texte, ChunkWriter& out) {
    std::size_t end = Texte.size();
    while (end > 0) {
        const TextChar c = charBefore(Texte, end);
        end -= c.bytes.size();
        // A line break CR LF comes out of the reversal as LF CR: write it back in its order.
        if (c.code == '\n' && end > 0 && Texte[end - 1] == '\r') {
            out.append("\r\n");
            --end;
        } else {
            out.append(c.bytes);
        }
    }
}

std::string ConvertRenvers(std::string_view Texte) {
    return writeToString([Texte](ChunkWriter& out) { writeRenvers(Texte, out); });
}

} // namespace talvirance
