#include "engine/utf8check.h"
#include "engine/utf8sequence.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TALVIRANCE_UTF8_SSSE3 1
#endif

namespace talvirance {

#ifdef TALVIRANCE_UTF8_SSSE3

namespace {

// Whether the whole text is well-formed, 16 bytes at a time without a branch per character:
// the "lookup" method of Keiser and Lemire (Validating UTF-8 in less than one instruction per
// byte, 2021). Each byte and the one before it are classified by three 16-entry tables whose
// AND is non-zero exactly for an ill-formed pair; the third and fourth bytes of long sequences
// are checked from the bytes two and three places back. A French text has an accented letter
// every dozen bytes or so, which makes a walk mispredict about once per letter.
class Ssse3Validator {
public:
    __attribute__((target("ssse3"))) bool valid(std::string_view text) {
        const char* p = text.data();
        std::size_t left = text.size();
        for (; left >= kBlock; p += kBlock, left -= kBlock)
            check(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        // The tail, padded with at least one zero byte: a sequence cut by the end of the text
        // then lacks a continuation byte, which the check sees.
        alignas(16) char tail[kBlock] = {};
        std::memcpy(tail, p, left);
        check(_mm_load_si128(reinterpret_cast<const __m128i*>(tail)));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(errors_, _mm_setzero_si128())) == 0xFFFF;
    }

private:
    static constexpr std::size_t kBlock = 16;

    // Faults of a pair of bytes (first, second); a pair is ill-formed when all three tables
    // agree on one fault.
    static constexpr std::uint8_t kTooShort = 1 << 0;     // lead, then no continuation
    static constexpr std::uint8_t kTooLong = 1 << 1;      // ASCII, then continuation
    static constexpr std::uint8_t kOverlong3 = 1 << 2;    // E0, then 80-9F
    static constexpr std::uint8_t kTooLarge = 1 << 3;     // F4-FF, then 90-BF
    static constexpr std::uint8_t kSurrogate = 1 << 4;    // ED, then A0-BF
    static constexpr std::uint8_t kOverlong2 = 1 << 5;    // C0-C1, then continuation
    static constexpr std::uint8_t kTooLarge1000 = 1 << 6; // F5-FF, then 80-8F
    static constexpr std::uint8_t kOverlong4 = 1 << 6;    // F0, then 80-8F
    static constexpr std::uint8_t kTwoConts = 1 << 7;     // continuation, then continuation
    static constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

    __attribute__((target("ssse3"))) static __m128i
    table(std::uint8_t e0, std::uint8_t e1, std::uint8_t e2, std::uint8_t e3, std::uint8_t e4,
          std::uint8_t e5, std::uint8_t e6, std::uint8_t e7, std::uint8_t e8, std::uint8_t e9,
          std::uint8_t e10, std::uint8_t e11, std::uint8_t e12, std::uint8_t e13, std::uint8_t e14,
          std::uint8_t e15) {
        return _mm_setr_epi8(static_cast<char>(e0), static_cast<char>(e1), static_cast<char>(e2),
                             static_cast<char>(e3), static_cast<char>(e4), static_cast<char>(e5),
                             static_cast<char>(e6), static_cast<char>(e7), static_cast<char>(e8),
                             static_cast<char>(e9), static_cast<char>(e10), static_cast<char>(e11),
                             static_cast<char>(e12), static_cast<char>(e13), static_cast<char>(e14),
                             static_cast<char>(e15));
    }

    __attribute__((target("ssse3"))) static __m128i highNibbles(__m128i v) {
        return _mm_and_si128(_mm_srli_epi16(v, 4), _mm_set1_epi8(0x0F));
    }

    __attribute__((target("ssse3"))) void check(__m128i input) {
        // clang-format off
        const __m128i firstHigh = table(
            kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
            kTwoConts, kTwoConts, kTwoConts, kTwoConts,
            kTooShort | kOverlong2,
            kTooShort,
            kTooShort | kOverlong3 | kSurrogate,
            kTooShort | kTooLarge | kTooLarge1000 | kOverlong4);
        const __m128i firstLow = table(
            kCarry | kOverlong3 | kOverlong2 | kOverlong4,
            kCarry | kOverlong2,
            kCarry, kCarry,
            kCarry | kTooLarge,
            kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
            kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
            kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
            kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
            kCarry | kTooLarge | kTooLarge1000 | kSurrogate,
            kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000);
        const __m128i secondHigh = table(
            kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
            kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
            kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
            kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
            kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
            kTooShort, kTooShort, kTooShort, kTooShort);
        // clang-format on
        const __m128i prev1 = _mm_alignr_epi8(input, previous_, 15);
        const __m128i pairFaults = _mm_and_si128(
            _mm_and_si128(_mm_shuffle_epi8(firstHigh, highNibbles(prev1)),
                          _mm_shuffle_epi8(firstLow, _mm_and_si128(prev1, _mm_set1_epi8(0x0F)))),
            _mm_shuffle_epi8(secondHigh, highNibbles(input)));
        // Bytes two places after E0-FF and three after F0-FF must be continuations; the
        // pair check marks a continuation after a continuation as kTwoConts (0x80), so the
        // two must agree.
        const __m128i prev2 = _mm_alignr_epi8(input, previous_, 14);
        const __m128i prev3 = _mm_alignr_epi8(input, previous_, 13);
        const __m128i third =
            _mm_subs_epu8(prev2, _mm_set1_epi8(static_cast<char>(kThreeByteLead - kContinuation)));
        const __m128i fourth =
            _mm_subs_epu8(prev3, _mm_set1_epi8(static_cast<char>(kFourByteLead - kContinuation)));
        const __m128i mustContinue = _mm_and_si128(_mm_or_si128(third, fourth),
                                                   _mm_set1_epi8(static_cast<char>(kContinuation)));
        errors_ = _mm_or_si128(errors_, _mm_xor_si128(mustContinue, pairFaults));
        previous_ = input;
    }

    __m128i previous_ = _mm_setzero_si128();
    __m128i errors_ = _mm_setzero_si128();
};

} // namespace

std::optional<bool> fastUtf8Verdict(std::string_view text) {
    if (!__builtin_cpu_supports("ssse3"))
        return std::nullopt;
    return Ssse3Validator().valid(text);
}

#else

std::optional<bool> fastUtf8Verdict(std::string_view) {
    return std::nullopt;
}

#endif

} // namespace talvirance
