#include "engine/utf8sequence.h"

namespace talvirance {

std::string utf8Of(char32_t codePoint) {
    const auto byte = [](char32_t bits) {
        return static_cast<char>(bits);
    };
    // The continuation byte of the six bits of the code point that start at `shift`.
    const auto continuation = [&](unsigned shift) {
        return byte(kContinuation | (codePoint >> shift & kContinuationPayload));
    };
    if (codePoint < kSmallestOfTwoBytes)
        return std::string(1, byte(codePoint));
    if (codePoint < kSmallestOfThreeBytes)
        return {byte(kTwoByteLead | codePoint >> 6), continuation(0)};
    if (codePoint < kSmallestOfFourBytes)
        return {byte(kThreeByteLead | codePoint >> 12), continuation(6), continuation(0)};
    return {byte(kFourByteLead | codePoint >> 18), continuation(12), continuation(6),
            continuation(0)};
}

} // namespace talvirance
