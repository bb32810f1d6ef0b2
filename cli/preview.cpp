#include "cli/preview.h"

#include "engine/text/utf8sequence.h"

namespace talvirance::cli {

OneLine oneLinePreview(std::string_view text, std::size_t maxCharacters) {
    OneLine line{{}, true};
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        // Every byte but a continuation byte starts a character.
        const bool starts = !isContinuationByte(static_cast<unsigned char>(byte));
        if (starts && characters++ == maxCharacters) {
            line.complete = false;
            break;
        }
        if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        line.text += byte == '\r' || byte == '\n' || byte == '\t' ? ' ' : byte;
    }
    return line;
}

} // namespace talvirance::cli
