#pragma once

// What the loss report reads of 64 bytes of a message at a time, as bit masks: one byte at a
// time anywhere, and 32 at a time where the processor has AVX2. Internal to the report; here so
// that the two can be tested against each other.

#include "engine/text/utf8sequence.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The masks take 32 bytes at once and shuffle them, which takes AVX2: built for any x86
// processor, they are used when this one has it (hasReportVectors).
#if defined(__SSE2__) && defined(__GNUC__)
#define TALVIRANCE_REPORT_VECTORS __attribute__((target("avx2,bmi,popcnt")))
#include <immintrin.h>
#endif

namespace talvirance {

// U+00C0 to U+00FF, the accented letters of French, are C3 80 to C3 BF in UTF-8, and the codes
// C0 to FF of the code page.
inline constexpr unsigned char kPairLead = 0xC3;
inline constexpr std::size_t kFirstPairCode = 0xC0;

// A set of ASCII codes, as the vector shuffles test it: bit h of byte l holds code 16 h + l.
using AsciiSet = std::array<std::uint8_t, 16>;

inline bool holds(const AsciiSet& set, unsigned char byte) {
    return byte < 0x80 && ((set[byte & 15] >> (byte >> 4)) & 1) != 0;
}

// Bit i of each mask tells of byte i of a chunk.
struct ChunkMasks {
    std::uint64_t pairLeads = 0;     // C3
    std::uint64_t leads = 0;         // from C0 on
    std::uint64_t continuations = 0; // 80 to BF
    std::uint64_t summed = 0;        // ASCII, in the set given to sum
    std::uint64_t each = 0;          // ASCII, in the set given to count each
    std::uint64_t returns = 0;       // '\r'
    std::uint64_t lineFeeds = 0;     // '\n'
};

inline constexpr std::size_t kChunk = 64;

inline ChunkMasks masksByByte(const unsigned char* chunk, const AsciiSet& summed,
                              const AsciiSet& each) {
    ChunkMasks m;
    for (std::size_t i = 0; i < kChunk; ++i) {
        m.pairLeads |= std::uint64_t{chunk[i] == kPairLead} << i;
        m.leads |= std::uint64_t{chunk[i] >= kTwoByteLead} << i;
        m.continuations |= std::uint64_t{isContinuationByte(chunk[i])} << i;
        m.summed |= std::uint64_t{holds(summed, chunk[i])} << i;
        m.each |= std::uint64_t{holds(each, chunk[i])} << i;
        m.returns |= std::uint64_t{chunk[i] == '\r'} << i;
        m.lineFeeds |= std::uint64_t{chunk[i] == '\n'} << i;
    }
    return m;
}

// The same masks 32 bytes at a time, where the processor has AVX2; the ASCII sets are looked up
// by shuffles, with no per-byte branch or table.
#if defined(TALVIRANCE_REPORT_VECTORS)
TALVIRANCE_REPORT_VECTORS inline ChunkMasks
masksByVectors(const unsigned char* chunk, const AsciiSet& summed, const AsciiSet& each) {
    const __m256i summedSet = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(summed.data())));
    const __m256i eachSet =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(each.data())));
    // The bit of each high half-byte in a byte of a set; none for the non-ASCII ones.
    const __m256i bitsOfHigh =
        _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 8, 16, 32,
                         64, -128, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i firstLead = _mm256_set1_epi8(static_cast<char>(kTwoByteLead));
    const __m256i pairLead = _mm256_set1_epi8(static_cast<char>(kPairLead));
    const __m256i zero = _mm256_setzero_si256();
    ChunkMasks m;
    for (std::size_t i = 0; i < kChunk; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk + i));
        const auto maskOf = [i](__m256i is) TALVIRANCE_REPORT_VECTORS {
            return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(is))} << i;
        };
        const __m256i bit = _mm256_shuffle_epi8(
            bitsOfHigh, _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F)));
        // A byte with its high bit set shuffles to 0: non-ASCII bytes are in no set.
        const auto inSet = [&](__m256i set) TALVIRANCE_REPORT_VECTORS {
            return maskOf(_mm256_cmpeq_epi8(_mm256_and_si256(_mm256_shuffle_epi8(set, v), bit),
                                            zero)) ^
                   (std::uint64_t{0xFFFFFFFF} << i);
        };
        // As signed bytes, continuations are below -64 and leads from -64 on.
        const std::uint64_t high = maskOf(v);
        const std::uint64_t continuations = maskOf(_mm256_cmpgt_epi8(firstLead, v));
        m.continuations |= continuations;
        m.leads |= high & ~continuations;
        m.pairLeads |= maskOf(_mm256_cmpeq_epi8(v, pairLead));
        m.summed |= inSet(summedSet);
        m.each |= inSet(eachSet);
        m.returns |= maskOf(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r')));
        m.lineFeeds |= maskOf(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')));
    }
    return m;
}
#endif

inline bool hasReportVectors() {
#if defined(TALVIRANCE_REPORT_VECTORS)
    __builtin_cpu_init(); // in case a report is made before the program's constructors ran
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
#else
    return false;
#endif
}

} // namespace talvirance
