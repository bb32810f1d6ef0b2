#pragma once

#include <cstddef>
#include <string_view>

namespace talvirance {

// Code of a character that the code page lacks, or of a byte that is not valid UTF-8.
inline constexpr int kNoCode = -1;

// One character of a UTF-8 text: its bytes and its Windows-1252 code (or kNoCode). A byte that
// does not start a valid UTF-8 sequence is a character of its own.
struct TextChar {
    std::string_view bytes;
    int code;
};

// The character that starts at `pos`, which must be inside `text`.
TextChar charAt(std::string_view text, std::size_t pos);

// charBefore when the byte before `end` is not ASCII.
TextChar nonAsciiCharBefore(std::string_view text, std::size_t end);

// The character that ends just before `end` (at least 1), splitting the text exactly as a walk
// from its start does, so that a text read backwards yields the same characters.
inline TextChar charBefore(std::string_view text, std::size_t end) {
    const auto byte = static_cast<unsigned char>(text[end - 1]);
    if (byte < 0x80)
        return {std::string_view(text.data() + end - 1, 1), byte};
    return nonAsciiCharBefore(text, end);
}

// Calls f(TextChar) for each character of `text`, first to last.
template <class F> void forEachChar(std::string_view text, F&& f) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            f(TextChar{std::string_view(text.data() + pos, 1), byte});
            ++pos;
        } else {
            const TextChar c = charAt(text, pos);
            f(c);
            pos += c.bytes.size();
        }
    }
}

// `text` without the spaces (code 32 only) at both ends.
std::string_view trimSpaces(std::string_view text);

} // namespace talvirance
