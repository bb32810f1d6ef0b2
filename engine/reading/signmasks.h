#pragma once

// Which of 64 bytes are the two signs of a code and which are separators, as bit masks, for
// the reader that takes many groups at once.

#include "engine/reading/groups.h"
#include "engine/text/processor.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace talvirance {

inline constexpr std::size_t kMaskedBytes = 64;

// The position of the lowest bit set of `bits`, which is not 0.
inline std::size_t firstBit(std::uint64_t bits) {
    return static_cast<unsigned>(std::countr_zero(bits));
}

// A mask of the `count` lowest bits.
constexpr std::uint64_t lowBits(std::size_t count) {
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// Bit i of each mask tells byte i.
struct SignMasks {
    std::uint64_t signs = 0;       // either sign
    std::uint64_t seconds = 0;     // the second sign
    std::uint64_t backslashes = 0; // '\'
};

// The masks of the kMaskedBytes bytes at `bytes`, one byte at a time.
inline SignMasks signMasksByByte(const char* bytes, char first, char second) {
    SignMasks masks;
    for (std::size_t i = 0; i < kMaskedBytes; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        masks.signs |= bytes[i] == first || bytes[i] == second ? bit : 0;
        masks.seconds |= bytes[i] == second ? bit : 0;
        masks.backslashes |= bytes[i] == '\\' ? bit : 0;
    }
    return masks;
}

// The same, sixteen bytes at a time where the processor can.
inline SignMasks signMasks(const char* bytes, char first, char second) {
#if defined(__SSE2__)
    const __m128i firsts = _mm_set1_epi8(first);
    const __m128i seconds = _mm_set1_epi8(second);
    const __m128i backslashes = _mm_set1_epi8('\\');
    SignMasks masks;
    for (std::size_t i = 0; i < kMaskedBytes; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i isSecond = _mm_cmpeq_epi8(v, seconds);
        const auto bits = [i](__m128i matches) {
            return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(matches))} << i;
        };
        masks.signs |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, firsts), isSecond));
        masks.seconds |= bits(isSecond);
        masks.backslashes |= bits(_mm_cmpeq_epi8(v, backslashes));
    }
    return masks;
#else
    return signMasksByByte(bytes, first, second);
#endif
}

#if defined(TALVIRANCE_AVX2_BMI2)
// The same, 32 bytes at a time, for code compiled with TALVIRANCE_AVX2_BMI2.
TALVIRANCE_AVX2_BMI2 inline SignMasks signMasksAvx2(const char* bytes, char first, char second) {
    const __m256i firsts = _mm256_set1_epi8(first);
    const __m256i seconds = _mm256_set1_epi8(second);
    const __m256i backslashes = _mm256_set1_epi8('\\');
    SignMasks masks;
    for (std::size_t i = 0; i < kMaskedBytes; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
        const __m256i isSecond = _mm256_cmpeq_epi8(v, seconds);
        const auto bits = [i](__m256i matches) TALVIRANCE_AVX2_BMI2 {
            return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(matches))} << i;
        };
        masks.signs |= bits(_mm256_or_si256(_mm256_cmpeq_epi8(v, firsts), isSecond));
        masks.seconds |= bits(isSecond);
        masks.backslashes |= bits(_mm256_cmpeq_epi8(v, backslashes));
    }
    return masks;
}
#endif

// The separators other than backslashes, which the program's own codes do not have.
inline constexpr std::string_view kLayoutSeparators = " \t/|\r\n";

static_assert([] {
    for (int c = 0; c < 256; ++c)
        if ((kLayoutSeparators.find(static_cast<char>(c)) != kLayoutSeparators.npos) !=
            (c != '\\' && isGroupSeparator(static_cast<char>(c))))
            return false;
    return true;
}());

// Which of the kMaskedBytes bytes at `bytes` are among `set`, one byte at a time.
inline std::uint64_t setMaskByByte(const char* bytes, std::string_view set) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < kMaskedBytes; ++i)
        mask |= set.find(bytes[i]) != set.npos ? std::uint64_t{1} << i : 0;
    return mask;
}

// The same, sixteen bytes at a time where the processor can.
inline std::uint64_t setMask(const char* bytes, std::string_view set) {
#if defined(__SSE2__)
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < kMaskedBytes; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        __m128i matches = _mm_setzero_si128();
        for (const char member : set)
            matches = _mm_or_si128(matches, _mm_cmpeq_epi8(v, _mm_set1_epi8(member)));
        mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(matches))} << i;
    }
    return mask;
#else
    return setMaskByByte(bytes, set);
#endif
}

// Whether the kMaskedBytes bytes at `bytes` may hold one of kLayoutSeparators: a byte up to the
// blank, a slash or a bar. Fewer comparisons than setMask(), for the program's own codes, which
// hold none of them.
inline bool mayHoldLayoutSeparator(const char* bytes) {
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i slash = _mm_set1_epi8('/');
    const __m128i bar = _mm_set1_epi8('|');
    __m128i found = _mm_setzero_si128();
    for (std::size_t i = 0; i < kMaskedBytes; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        found = _mm_or_si128(
            found, _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v, blank), v),
                                _mm_or_si128(_mm_cmpeq_epi8(v, slash), _mm_cmpeq_epi8(v, bar))));
    }
    return _mm_movemask_epi8(found) != 0;
#else
    static_cast<void>(bytes);
    return true;
#endif
}

static_assert([] {
    for (const char c : kLayoutSeparators)
        if (static_cast<unsigned char>(c) > ' ' && c != '/' && c != '|')
            return false;
    return true;
}());

// Which of the kMaskedBytes bytes at `bytes` are separators of groups (isGroupSeparator).
inline std::uint64_t separatorMask(const char* bytes) {
    return setMask(bytes, kGroupSeparators);
}

} // namespace talvirance
