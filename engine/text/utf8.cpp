#include "engine/text/utf8.h"

#include "engine/text/utf8sequence.h"
#include "engine/text/windows1252.h"

namespace talvirance {

namespace {

TextChar makeChar(std::string_view bytes, char32_t codePoint) {
    const auto code = toWindows1252(codePoint);
    return {bytes, code ? int{*code} : kNoCode};
}

} // namespace

TextChar charAt(std::string_view text, std::size_t pos) {
    const Utf8Sequence decoded = decodeUtf8(text, pos);
    if (decoded.length == 0)
        return {text.substr(pos, 1), kNoCode};
    return makeChar(text.substr(pos, decoded.length), decoded.codePoint);
}

TextChar nonAsciiCharBefore(std::string_view text, std::size_t end) {
    // The lead of the longest sequence lies at most this far back.
    constexpr std::size_t kMaxBack = kLongestSequence - 1;
    std::size_t start = end - 1;
    while (start > 0 && end - 1 - start < kMaxBack &&
           isContinuationByte(static_cast<unsigned char>(text[start])))
        --start;
    // A lead byte never lies inside another sequence, so a walk from the text's start begins a
    // character at `start`; it ends at `end` exactly when the sequence there is that long.
    const Utf8Sequence decoded = decodeUtf8(text, start);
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
