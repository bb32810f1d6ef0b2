#pragma once

// The form of one UTF-8 sequence, read and written: the one set of rules that every reader of
// UTF-8 in the program follows.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace talvirance {

// Unicode ends here; the four-byte form could go further.
inline constexpr char32_t kLargestCodePoint = 0x10FFFF;
// The halves of UTF-16 pairs, which are not characters.
inline constexpr char32_t kFirstSurrogate = 0xD800;
inline constexpr char32_t kLastSurrogate = 0xDFFF;
// The smallest code point of each length: a smaller one written that long is overlong.
inline constexpr char32_t kSmallestOfTwoBytes = 0x80;
inline constexpr char32_t kSmallestOfThreeBytes = 0x800;
inline constexpr char32_t kSmallestOfFourBytes = 0x10000;
inline constexpr std::size_t kLongestSequence = 4;

// The high bits of the lead byte of each length, and of a continuation byte.
inline constexpr unsigned char kTwoByteLead = 0xC0;
inline constexpr unsigned char kThreeByteLead = 0xE0;
inline constexpr unsigned char kFourByteLead = 0xF0;
inline constexpr unsigned char kContinuation = 0x80;
inline constexpr unsigned char kContinuationPayload = 0x3F;

inline constexpr bool isContinuationByte(unsigned char byte) {
    return byte >= kContinuation && byte < kTwoByteLead;
}

// A well-formed sequence: its length and its code point. A length of 0 says that none starts
// there.
struct Utf8Sequence {
    std::size_t length;
    char32_t codePoint;
};

// The well-formed sequence at `pos`, which must be inside `text`: a code point of at most
// kLargestCodePoint, no surrogate, written in its shortest form.
inline Utf8Sequence decodeUtf8(std::string_view text, std::size_t pos) {
    // The lead byte of the largest code point; those after it start only larger ones.
    constexpr unsigned char kLastLead = kFourByteLead | kLargestCodePoint >> 18;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < kContinuation)
        return {1, lead};
    if (lead < kTwoByteLead || lead > kLastLead)
        return {0, 0};
    const std::size_t length = lead < kThreeByteLead ? 2 : lead < kFourByteLead ? 3 : 4;
    const char32_t smallest = length == 2   ? kSmallestOfTwoBytes
                              : length == 3 ? kSmallestOfThreeBytes
                                            : kSmallestOfFourBytes;
    if (text.size() - pos < length)
        return {0, 0};
    // The lead's bits after its run of ones (as many ones as the length, then a zero).
    char32_t codePoint = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuationByte(byte))
            return {0, 0};
        codePoint = codePoint << 6 | (byte & kContinuationPayload);
    }
    if (codePoint < smallest || codePoint > kLargestCodePoint ||
        (codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate))
        return {0, 0};
    return {length, codePoint};
}

// The UTF-8 bytes of one code point, held without allocating.
struct Utf8Bytes {
    std::array<char, kLongestSequence> bytes;
    std::size_t length;

    std::string_view view() const { return {bytes.data(), length}; }
};

// The UTF-8 form of `codePoint`, which must be at most kLargestCodePoint and no surrogate.
Utf8Bytes encodeUtf8(char32_t codePoint);

inline std::string utf8Of(char32_t codePoint) {
    return std::string(encodeUtf8(codePoint).view());
}

} // namespace talvirance
