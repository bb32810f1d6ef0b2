#include "engine/utf8.h"

#include "engine/windows1252.h"

namespace talvirance {

namespace {

struct Decoded {
    std::size_t length; // 0 when no valid sequence starts here
    char32_t codePoint;
};

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The valid UTF-8 sequence at `pos`: shortest form only, no surrogates, at most U+10FFFF.
Decoded decodeAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {lead < 0x80 ? 1u : 0u, lead};
    }
    if (text.size() - pos < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte))
            return {0, 0};
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {0, 0};
    return {length, codePoint};
}

TextChar makeChar(std::string_view bytes, char32_t codePoint) {
    const auto code = toWindows1252(codePoint);
    return {bytes, code ? int{*code} : kNoCode};
}

} // namespace

TextChar charAt(std::string_view text, std::size_t pos) {
    const Decoded decoded = decodeAt(text, pos);
    if (decoded.length == 0)
        return {text.substr(pos, 1), kNoCode};
    return makeChar(text.substr(pos, decoded.length), decoded.codePoint);
}

TextChar nonAsciiCharBefore(std::string_view text, std::size_t end) {
    // The longest valid sequence is four bytes: its lead lies at most three bytes back.
    constexpr std::size_t kMaxBack = 3;
    std::size_t start = end - 1;
    while (start > 0 && end - 1 - start < kMaxBack &&
           isContinuation(static_cast<unsigned char>(text[start])))
        --start;
    // A lead byte never lies inside another sequence, so a walk from the text's start begins a
    // character at `start`; it ends at `end` exactly when the sequence there is that long.
    const Decoded decoded = decodeAt(text, start);
    if (decoded.length == end - start)
        return makeChar(text.substr(start, decoded.length), decoded.codePoint);
    return charAt(text, end - 1);
}

std::string_view trimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace talvirance
