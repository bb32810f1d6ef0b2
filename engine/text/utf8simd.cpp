#include "engine/text/utf8check.h"
#include "engine/text/utf8sequence.h"
#include "engine/text/utf8simd_p.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TALVIRANCE_UTF8_VECTORS 1
#endif

namespace talvirance {

#ifdef TALVIRANCE_UTF8_VECTORS

namespace {

// Whether a whole text is well-formed, a block of 16 or 32 bytes at a time without a branch per
// character: the "lookup" method of Keiser and Lemire (Validating UTF-8 in less than one
// instruction per byte, 2021). Each byte and the one before it are classified by three 16-entry
// tables whose AND is non-zero exactly for an ill-formed pair; the third and fourth bytes of long
// sequences are checked from the bytes two and three places back. A French text has an accented
// letter every dozen bytes or so, which makes a walk mispredict about once per letter.

// Faults of a pair of bytes (first, second); a pair is ill-formed when all three tables agree on
// one fault.
constexpr std::uint8_t kTooShort = 1 << 0;     // lead, then no continuation
constexpr std::uint8_t kTooLong = 1 << 1;      // ASCII, then continuation
constexpr std::uint8_t kOverlong3 = 1 << 2;    // E0, then 80-9F
constexpr std::uint8_t kTooLarge = 1 << 3;     // F4-FF, then 90-BF
constexpr std::uint8_t kSurrogate = 1 << 4;    // ED, then A0-BF
constexpr std::uint8_t kOverlong2 = 1 << 5;    // C0-C1, then continuation
constexpr std::uint8_t kTooLarge1000 = 1 << 6; // F5-FF, then 80-8F
constexpr std::uint8_t kOverlong4 = 1 << 6;    // F0, then 80-8F
constexpr std::uint8_t kTwoConts = 1 << 7;     // continuation, then continuation
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

// The faults a pair may have, by one nibble of one of its bytes.
using NibbleTable = std::array<std::uint8_t, 16>;

// clang-format off
// By the high nibble of the first byte.
constexpr NibbleTable kFirstHigh = {
    kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
    kTwoConts, kTwoConts, kTwoConts, kTwoConts,
    kTooShort | kOverlong2,
    kTooShort,
    kTooShort | kOverlong3 | kSurrogate,
    kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};
// By the low nibble of the first byte.
constexpr NibbleTable kFirstLow = {
    kCarry | kOverlong3 | kOverlong2 | kOverlong4,
    kCarry | kOverlong2,
    kCarry, kCarry,
    kCarry | kTooLarge,
    kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000 | kSurrogate,
    kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000};
// By the high nibble of the second byte.
constexpr NibbleTable kSecondHigh = {
    kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
    kTooShort, kTooShort, kTooShort, kTooShort};
// clang-format on

namespace ssse3 {

#define TALVIRANCE_UTF8_TARGET __attribute__((target("ssse3")))

struct Vectors {
    using Vector = __m128i;
    static constexpr std::size_t kWidth = sizeof(Vector);

    TALVIRANCE_UTF8_TARGET static Vector load(const char* p) {
        return _mm_loadu_si128(reinterpret_cast<const Vector*>(p));
    }
    TALVIRANCE_UTF8_TARGET static Vector broadcast(std::uint8_t byte) {
        return _mm_set1_epi8(static_cast<char>(byte));
    }
    TALVIRANCE_UTF8_TARGET static Vector table(const NibbleTable& entries) {
        return _mm_loadu_si128(reinterpret_cast<const Vector*>(entries.data()));
    }
    // Each entry of `table` at the nibble in each byte of `nibbles`.
    TALVIRANCE_UTF8_TARGET static Vector lookup(Vector table, Vector nibbles) {
        return _mm_shuffle_epi8(table, nibbles);
    }
    TALVIRANCE_UTF8_TARGET static Vector highNibbles(Vector v) {
        return _mm_and_si128(_mm_srli_epi16(v, 4), broadcast(0x0F));
    }
    TALVIRANCE_UTF8_TARGET static Vector subtractSaturated(Vector a, Vector b) {
        return _mm_subs_epu8(a, b);
    }
    // The bytes `n` places before those of `input`, the first `n` from the end of `previous`.
    template <int n> TALVIRANCE_UTF8_TARGET static Vector earlier(Vector input, Vector previous) {
        return _mm_alignr_epi8(input, previous, kWidth - n);
    }
    TALVIRANCE_UTF8_TARGET static bool isZero(Vector v) {
        return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xFFFF;
    }
    TALVIRANCE_UTF8_TARGET static bool isAscii(Vector v) { return _mm_movemask_epi8(v) == 0; }
};

#include "engine/text/utf8lookup.inc"

#undef TALVIRANCE_UTF8_TARGET

} // namespace ssse3

namespace avx2 {

#define TALVIRANCE_UTF8_TARGET __attribute__((target("avx2")))

struct Vectors {
    using Vector = __m256i;
    static constexpr std::size_t kWidth = sizeof(Vector);

    TALVIRANCE_UTF8_TARGET static Vector load(const char* p) {
        return _mm256_loadu_si256(reinterpret_cast<const Vector*>(p));
    }
    TALVIRANCE_UTF8_TARGET static Vector broadcast(std::uint8_t byte) {
        return _mm256_set1_epi8(static_cast<char>(byte));
    }
    // The table in both halves, since a shuffle stays within its half.
    TALVIRANCE_UTF8_TARGET static Vector table(const NibbleTable& entries) {
        return _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries.data())));
    }
    TALVIRANCE_UTF8_TARGET static Vector lookup(Vector table, Vector nibbles) {
        return _mm256_shuffle_epi8(table, nibbles);
    }
    TALVIRANCE_UTF8_TARGET static Vector highNibbles(Vector v) {
        return _mm256_and_si256(_mm256_srli_epi16(v, 4), broadcast(0x0F));
    }
    TALVIRANCE_UTF8_TARGET static Vector subtractSaturated(Vector a, Vector b) {
        return _mm256_subs_epu8(a, b);
    }
    // The alignment also stays within each half: the high half of `input` follows its low half,
    // and the low half follows the high half of `previous`.
    template <int n> TALVIRANCE_UTF8_TARGET static Vector earlier(Vector input, Vector previous) {
        return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21),
                                  kWidth / 2 - n);
    }
    TALVIRANCE_UTF8_TARGET static bool isZero(Vector v) { return _mm256_testz_si256(v, v) != 0; }
    TALVIRANCE_UTF8_TARGET static bool isAscii(Vector v) { return _mm256_movemask_epi8(v) == 0; }
};

#include "engine/text/utf8lookup.inc"

#undef TALVIRANCE_UTF8_TARGET

} // namespace avx2

} // namespace

std::optional<bool> fastUtf8VerdictBy(Utf8Vectors vectors, std::string_view text) {
    switch (vectors) {
    case Utf8Vectors::Ssse3:
        if (__builtin_cpu_supports("ssse3"))
            return ssse3::valid(text);
        break;
    case Utf8Vectors::Avx2:
        if (__builtin_cpu_supports("avx2"))
            return avx2::valid(text);
        break;
    }
    return std::nullopt;
}

std::optional<bool> fastUtf8Verdict(std::string_view text) {
    return fastUtf8VerdictBy(
        __builtin_cpu_supports("avx2") ? Utf8Vectors::Avx2 : Utf8Vectors::Ssse3, text);
}

#else

std::optional<bool> fastUtf8VerdictBy(Utf8Vectors, std::string_view) {
    return std::nullopt;
}

std::optional<bool> fastUtf8Verdict(std::string_view) {
    return std::nullopt;
}

#endif

} // namespace talvirance
