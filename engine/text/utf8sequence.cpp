#include "engine/text/utf8sequence.h"

namespace talvirance {

Utf8Bytes encodeUtf8(char32_t codePoint) {
    const auto byte = [](char32_t bits) {
        return static_cast<char>(bits);
    };
    // The continuation byte of the six bits of the code point that start at `shift`.
    const auto continuation = [&](unsigned shift) {
        return byte(kContinuation | (codePoint >> shift & kContinuationPayload));
    };
    if (codePoint < kSmallestOfTwoBytes)
        return {{byte(codePoint)}, 1};
    if (codePoint < kSmallestOfThreeBytes)
        return {{byte(kTwoByteLead | codePoint >> 6), continuation(0)}, 2};
    if (codePoint < kSmallestOfFourBytes)
        return {{byte(kThreeByteLead | codePoint >> 12), continuation(6), continuation(0)}, 3};
    return {
        {byte(kFourByteLead | codePoint >> 18), continuation(12), continuation(6), continuation(0)},
        4};
}

} // namespace talvirance
