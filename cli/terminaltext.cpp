/*
 * Prepares text for echoing on a terminal: quoted() walks it by the positions appendShown()
 * returns, one character or escape per step.
 */
#include "cli/terminaltext.h"

#include "engine/text/utf8sequence.h"

namespace talvirance::cli {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendHex(std::string& out, unsigned value, int digits) {
    // Highest digit first, leading zeros kept: 0x1B with two digits gives 1, then B.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kHexDigits[(value >> shift) & 0xF];
}

} // namespace

// `pos` must lie inside `text`: a failed decode reads text[pos].
std::size_t appendShown(std::string& out, std::string_view text, std::size_t pos) {
    const Utf8Sequence sequence = decodeUtf8(text, pos);
    const char32_t c = sequence.codePoint;
    if (sequence.length == 0 || c < 0x20 || c == 0x7F) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte == '\t' || byte == '\n' || byte == '\r') {
            out += byte == '\t' ? "\\t" : byte == '\n' ? "\\n" : "\\r";
        } else {
            out += "\\x";
            appendHex(out, byte, 2);
        }
        // Only one byte is consumed, so decoding resumes at the very next byte after a bad one.
        return pos + 1;
    }
    if (c >= 0x80 && c < 0xA0) {
        out += "\\u";
        appendHex(out, static_cast<unsigned>(c), 4);
    } else {
        out.append(text.substr(pos, sequence.length));
    }
    return pos + sequence.length;
}

std::string quoted(std::string_view text) {
    std::string out = "« ";
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < text.size(); ++characters) {
        // Tested before writing, so a text of exactly 200 characters gets no ellipsis; an escape
        // counts as one.
        if (characters == kQuotedCharacters) {
            out += "…";
            break;
        }
        pos = appendShown(out, text, pos);
    }
    return out + " »";
}

} // namespace talvirance::cli
