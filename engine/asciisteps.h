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
        if (!byTable_) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i mapped = bytes;
            for (std::size_t i = 0; i < translations_.count; ++i) {
                const Stretch& s = translations_.stretches[i];
                mapped = _mm_add_epi8(mapped, _mm_and_si128(s.inside(bytes), s.offset));
            }
            for (std::size_t i = 0; i < reflections_.count; ++i) {
                const Stretch& s = reflections_.stretches[i];
                const __m128i moved = _mm_sub_epi8(s.offset, _mm_add_epi8(bytes, bytes));
                mapped = _mm_add_epi8(mapped, _mm_and_si128(s.inside(bytes), moved));
            }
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
    // alike: compared and added sixteen at a time, they cost less than sixteen look-ups.
    struct Stretch {
        __m128i bias;   // brings the stretch down to the lowest signed bytes, -128 on
        __m128i limit;  // and the codes of the stretch below this one
        __m128i offset; // translation: added to each code; reflection: code plus image

        __m128i inside(__m128i bytes) const {
            return _mm_cmplt_epi8(_mm_add_epi8(bytes, bias), limit);
        }
    };
    struct Stretches {
        static constexpr std::size_t kMax = 4;
        std::array<Stretch, kMax> stretches{};
        std::size_t count = 0;
    };
    Stretches translations_; // c + offset
    Stretches reflections_;  // offset - c
    bool byTable_ = false;   // more stretches than the arrays hold
#endif
};

} // namespace talvirance
