#pragma once

// Runs of ASCII characters taken kAsciiStep bytes at a time: where a run ends is as hard to
// guess as where the next accent is, so the loops find it without a branch per character.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace talvirance {

inline constexpr std::size_t kAsciiStep = 16;

// How many of the kAsciiStep bytes at `p` are ASCII before the first that is not.
inline std::size_t asciiPrefix(const unsigned char* p) {
#if defined(__SSE2__)
    const auto highBits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
    return static_cast<std::size_t>(std::countr_zero(highBits | 1u << kAsciiStep));
#else
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    // ASCII bytes before the first high bit in memory order, 8 when there is none.
    const auto asciiBytes = [](std::uint64_t highBits) {
        if constexpr (std::endian::native == std::endian::little)
            return static_cast<std::size_t>(std::countr_zero(highBits)) / 8;
        else
            return static_cast<std::size_t>(std::countl_zero(highBits)) / 8;
    };
    std::uint64_t words[2];
    std::memcpy(words, p, sizeof words);
    const std::uint64_t first = words[0] & kHighBits;
    const std::size_t inSecond = asciiBytes(words[1] & kHighBits);
    return asciiBytes(first) + (inSecond & (std::size_t{0} - (first == 0)));
#endif
}

// A map of the ASCII codes to single bytes, applied to kAsciiStep bytes at once.
class AsciiStepMap {
public:
    explicit AsciiStepMap(const std::array<char, 128>& map);

    // Writes the kAsciiStep bytes at `p`, mapped, to `out` and returns asciiPrefix(p); the
    // bytes written from that position on are scratch.
    std::size_t map(const unsigned char* p, char* out) const {
#if defined(__SSE2__)
        if (stretchCount_ <= kMaxStretches) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i mapped = bytes;
            for (std::size_t i = 0; i < stretchCount_; ++i)
                mapped = stretches_[i].apply(bytes, mapped);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), mapped);
            return asciiPrefix(p);
        }
#endif
        for (std::size_t i = 0; i < kAsciiStep; ++i)
            out[i] = table_[p[i]];
        return asciiPrefix(p);
    }

private:
    std::array<char, 256> table_{};

#if defined(__SSE2__)
    // The letters and digits that the codes move lie in a few stretches of codes, each moved
    // alike: compared and blended sixteen at a time, they cost less than sixteen look-ups.
    struct Stretch {
        __m128i beforeFirst; // the stretch holds the codes above this one
        __m128i last;        // and not above this one
        __m128i flip;        // 0xFF for a reflection (offset - c), 0 for a translation
        __m128i add;

        __m128i apply(__m128i bytes, __m128i mapped) const {
            const __m128i inside =
                _mm_andnot_si128(_mm_cmpgt_epi8(bytes, last), _mm_cmpgt_epi8(bytes, beforeFirst));
            const __m128i moved = _mm_add_epi8(_mm_xor_si128(bytes, flip), add);
            return _mm_or_si128(_mm_and_si128(inside, moved), _mm_andnot_si128(inside, mapped));
        }
    };
    static constexpr std::size_t kMaxStretches = 4;
    std::array<Stretch, kMaxStretches> stretches_{};
    std::size_t stretchCount_ = 0; // above kMaxStretches: the map is read through table_
#endif
};

} // namespace talvirance
