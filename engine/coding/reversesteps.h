#pragma once

// Reversed text taken kReverseStep bytes at a time. Below the combining marks (U+0300), where
// the text of the code page lies, each character is a user-perceived character of its own but
// CR LF, and nothing joins the character before: a run of such characters is reversed by
// swapping the two bytes of each two-byte character and of each CR LF, then reversing all its
// bytes, without a branch per character.

#include "engine/text/utf8sequence.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace talvirance {

inline constexpr std::size_t kReverseStep = 16;

// What the bytes of a step are, bit i for byte p[i].
struct ReverseMasks {
    // Not of a fast character: neither ASCII nor either byte of a two-byte sequence C2 80 to
    // CB BF (U+0080 to U+02FF).
    unsigned slow;
    // The first byte of a fast character that starts a cluster: any but the LF of a CR LF.
    unsigned clusterStarts;
};

namespace reversesteps {

inline constexpr unsigned char kFirstLead = 0xC2;
inline constexpr unsigned char kLeads = 10; // to CB

} // namespace reversesteps

#if defined(__SSE2__)

namespace reversesteps {

inline __m128i load(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline __m128i isLead(__m128i bytes) {
    return _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - kFirstLead))),
                          _mm_set1_epi8(static_cast<char>(-0x80 + kLeads)));
}
inline __m128i isSecond(__m128i bytes) {
    return _mm_cmplt_epi8(bytes, _mm_set1_epi8(-0x40));
}
inline __m128i is(__m128i bytes, char c) {
    return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c));
}
// Where each two-byte character or CR LF starts, the second of each pair of bytes being given.
inline __m128i pairStarts(__m128i bytes, __m128i seconds) {
    return _mm_or_si128(_mm_and_si128(isLead(bytes), isSecond(seconds)),
                        _mm_and_si128(is(bytes, '\r'), is(seconds, '\n')));
}
inline unsigned maskOf(__m128i lanes) {
    return static_cast<unsigned>(_mm_movemask_epi8(lanes));
}

} // namespace reversesteps

// The masks of the kReverseStep bytes at `p`; reads p[-1] and p[kReverseStep] as well.
inline ReverseMasks reverseMasks(const unsigned char* p) {
    using namespace reversesteps;
    const __m128i bytes = load(p);
    const __m128i previous = load(p - 1);
    const __m128i starts = _mm_or_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-1)),
                                        _mm_and_si128(isLead(bytes), isSecond(load(p + 1))));
    const __m128i seconds = _mm_and_si128(isLead(previous), isSecond(bytes));
    const __m128i lineFeedsOfPairs = _mm_and_si128(is(previous, '\r'), is(bytes, '\n'));
    return {maskOf(_mm_or_si128(starts, seconds)) ^ 0xFFFFu,
            maskOf(_mm_andnot_si128(lineFeedsOfPairs, starts))};
}

// Writes the kReverseStep bytes at `p`, all of fast characters, reversed to `out`, each
// two-byte character and CR LF in its own order. Reads p[-1] and p[kReverseStep] as well; no
// pair may straddle p or p + kReverseStep.
inline void writeReversedStep(const unsigned char* p, char* out) {
    using namespace reversesteps;
    const __m128i bytes = load(p);
    const __m128i previous = load(p - 1);
    const __m128i next = load(p + 1);
    const __m128i firsts = pairStarts(bytes, next);
    const __m128i seconds = pairStarts(previous, bytes);
    const __m128i swapped =
        _mm_or_si128(_mm_andnot_si128(_mm_or_si128(firsts, seconds), bytes),
                     _mm_or_si128(_mm_and_si128(firsts, next), _mm_and_si128(seconds, previous)));
    // The sixteen bytes reversed: dwords, words within them, bytes within those.
    __m128i reversed = _mm_shuffle_epi32(swapped, _MM_SHUFFLE(0, 1, 2, 3));
    reversed = _mm_shufflehi_epi16(_mm_shufflelo_epi16(reversed, _MM_SHUFFLE(2, 3, 0, 1)),
                                   _MM_SHUFFLE(2, 3, 0, 1));
    reversed = _mm_or_si128(_mm_slli_epi16(reversed, 8), _mm_srli_epi16(reversed, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), reversed);
}

#else

namespace reversesteps {

inline bool isLead(unsigned char byte) {
    return static_cast<unsigned char>(byte - kFirstLead) < kLeads;
}
inline bool isPair(unsigned char first, unsigned char second) {
    return (isLead(first) && isContinuationByte(second)) || (first == '\r' && second == '\n');
}

} // namespace reversesteps

inline ReverseMasks reverseMasks(const unsigned char* p) {
    using namespace reversesteps;
    ReverseMasks masks{0, 0};
    for (std::size_t i = 0; i < kReverseStep; ++i) {
        const bool starts = p[i] < 0x80 || (isLead(p[i]) && isContinuationByte(p[i + 1]));
        if (!starts && !(isLead(p[i - 1]) && isContinuationByte(p[i])))
            masks.slow |= 1u << i;
        if (starts && !(p[i - 1] == '\r' && p[i] == '\n'))
            masks.clusterStarts |= 1u << i;
    }
    return masks;
}

inline void writeReversedStep(const unsigned char* p, char* out) {
    using namespace reversesteps;
    for (std::size_t i = 0; i < kReverseStep; ++i) {
        unsigned char byte = p[i];
        if (isPair(p[i], p[i + 1]))
            byte = p[i + 1];
        else if (isPair(p[i - 1], p[i]))
            byte = p[i - 1];
        out[kReverseStep - 1 - i] = static_cast<char>(byte);
    }
}

#endif

} // namespace talvirance
