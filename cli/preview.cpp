/*
 * Shortens a text to one line by walking it character by character, turning line breaks and tabs
 * into spaces.
 */
#include "cli/preview.h"

#include "cli/terminaltext.h"
#include "engine/text/utf8sequence.h"

namespace talvirance::cli {

OneLine oneLinePreview(std::string_view text, std::size_t maxCharacters) {
    OneLine line{{}, true};
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        // Tested only while text remains, so a text of exactly `maxCharacters` characters still
        // counts as complete.
        if (characters == maxCharacters) {
            line.complete = false;
            break;
        }
        const char byte = text[i];
        if (byte == '\r' || byte == '\n' || byte == '\t') {
            i += byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            line.text += ' ';
        } else {
            i = appendShown(line.text, text, i);
        }
    }
    return line;
}

} // namespace talvirance::cli
