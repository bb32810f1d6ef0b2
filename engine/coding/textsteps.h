#pragma once

// Text taken kStep bytes at a time by the coding loops: where a run of plain letters ends is as
// hard to guess as where the next accent is, so the steps find the characters they cover, ASCII
// and the two-byte sequences of the accented letters, without a branch per character.

#include "engine/text/utf8sequence.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The steps that write letters straight away take 32 bytes at once and shuffle them, which
// takes AVX2: built for any x86 processor, they run when this one has it.
#if defined(__SSE2__) && defined(__GNUC__)
#define TALVIRANCE_LETTER_STEPS 1
#include <immintrin.h>
#endif

namespace talvirance {

inline constexpr std::size_t kStep = 16;
inline constexpr std::size_t kLetterStep = 32; // LetterStepMap's, the longest

// Slots of the characters a step covers, in the tables of the coding loops: an ASCII character's
// code, then the two-byte sequences C2 80 to C5 BF, which hold the accented letters and Œ œ
// (sequence `lead`, `second` in slot kFirstPairSlot + (lead - kFirstPairLead) * 64 +
// (second & 0x3F)), then kEmptySlot, the slot of nothing.
inline constexpr std::size_t kFirstPairSlot = 256;
inline constexpr unsigned kFirstPairLead = 0xC2;
inline constexpr unsigned kPairLeads = 4;
inline constexpr std::size_t kPairSlots = kPairLeads * 64;
inline constexpr std::size_t kEmptySlot = kFirstPairSlot + kPairSlots;
inline constexpr std::size_t kSlots = kEmptySlot + 1;

// A step covers the characters that start in its kStep bytes, ASCII characters and two-byte
// sequences C2 80 to C5 BF, up to the first other byte, and returns how many bytes it covers.
// It reads the byte before and the byte after them too, so that a sequence may straddle two
// steps: the one that holds its lead writes it, the next one takes its second byte as covered.
// Each step therefore starts at a character or at the second byte of a sequence that the step
// before wrote, and reads from p - 1 to p + kStep.

// The slot of each byte of a step.
using StepSlots = std::array<std::uint16_t, kStep>;

// The slots of the characters a step at `p` covers, one per byte (kEmptySlot at the second
// byte of a sequence), each shifted left by `shift`: the offsets of their entries in a table of
// entries of 2^shift bytes, so that a look-up takes one address and no arithmetic.
inline std::size_t stepSlots(const unsigned char* p, StepSlots& slots, unsigned shift) {
#if defined(__SSE2__)
    const auto load = [](const unsigned char* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };
    const auto isPairLead = [](__m128i bytes) {
        return _mm_cmplt_epi8(
            _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - kFirstPairLead))),
            _mm_set1_epi8(static_cast<char>(-0x80 + kPairLeads)));
    };
    const auto isSecond = [](__m128i bytes) {
        return _mm_cmplt_epi8(bytes, _mm_set1_epi8(-0x40));
    };
    const __m128i bytes = load(p);
    const __m128i next = load(p + 1);
    const __m128i ascii = _mm_cmpgt_epi8(bytes, _mm_set1_epi8(-1));
    const __m128i pairs = _mm_and_si128(isPairLead(bytes), isSecond(next));
    const __m128i seconds = _mm_and_si128(isPairLead(load(p - 1)), isSecond(bytes));
    const __m128i covered = _mm_or_si128(ascii, _mm_or_si128(pairs, seconds));
    const auto uncovered = static_cast<unsigned>(_mm_movemask_epi8(covered)) ^ 0xFFFFu;

    // In 16 bits: the code, the slot of the sequence at its lead, kEmptySlot elsewhere.
    const __m128i zero = _mm_setzero_si128();
    const __m128i pairBase =
        _mm_set1_epi16(static_cast<short>(kFirstPairSlot - (kFirstPairLead << 6)));
    const __m128i empty = _mm_set1_epi16(static_cast<short>(kEmptySlot));
    const auto halfSlots = [&](__m128i b, __m128i n, __m128i a, __m128i pair) {
        const __m128i pairSlot =
            _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(b, 6),
                                        _mm_and_si128(n, _mm_set1_epi16(kContinuationPayload))),
                          pairBase);
        const __m128i other = _mm_andnot_si128(_mm_or_si128(a, pair), empty);
        return _mm_or_si128(_mm_or_si128(_mm_and_si128(a, b), _mm_and_si128(pair, pairSlot)),
                            other);
    };
    const __m128i low = halfSlots(_mm_unpacklo_epi8(bytes, zero), _mm_unpacklo_epi8(next, zero),
                                  _mm_unpacklo_epi8(ascii, ascii), _mm_unpacklo_epi8(pairs, pairs));
    const __m128i high =
        halfSlots(_mm_unpackhi_epi8(bytes, zero), _mm_unpackhi_epi8(next, zero),
                  _mm_unpackhi_epi8(ascii, ascii), _mm_unpackhi_epi8(pairs, pairs));
    const __m128i count = _mm_cvtsi32_si128(static_cast<int>(shift));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(slots.data()), _mm_sll_epi16(low, count));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(slots.data() + kStep / 2),
                     _mm_sll_epi16(high, count));
    // Read back from memory one at a time: cheaper than the extractions the compiler would
    // otherwise make from the registers.
    asm("" : "+m"(slots));
    return static_cast<std::size_t>(std::countr_zero(uncovered | 1u << kStep));
#else
    const auto isPairLead = [](unsigned byte) {
        return byte - kFirstPairLead < kPairLeads;
    };
    std::size_t i = 0;
    for (; i < kStep; ++i) {
        const unsigned byte = p[i];
        std::uint16_t slot = static_cast<std::uint16_t>(byte);
        if (isPairLead(byte) && isContinuationByte(p[i + 1]))
            slot =
                kFirstPairSlot + (byte - kFirstPairLead) * 64 + (p[i + 1] & kContinuationPayload);
        else if (isContinuationByte(p[i]) && isPairLead(p[i - 1]))
            slot = kEmptySlot;
        else if (byte >= 0x80)
            break;
        slots[i] = static_cast<std::uint16_t>(slot << shift);
    }
    return i;
#endif
}

#if defined(TALVIRANCE_LETTER_STEPS)

#define TALVIRANCE_AVX2 __attribute__((target("avx2")))

// A map of the characters that stay one byte or become one (a shift or the reversed alphabet of
// a folded text), applied kSize bytes at a time and compacted by shuffles: each ASCII code to
// one byte, each accented letter C3 80 to C3 BF to one ASCII byte or to itself, every other
// two-byte sequence to itself. Its steps are as those of stepSlots(), but for their size.
class LetterStepMap {
public:
    static constexpr std::size_t kSize = kLetterStep;

    struct Step {
        std::size_t read;
        std::size_t written;
    };

    // `ascii`: what each ASCII code becomes; `pairs`: what each two-byte sequence becomes, by
    // its slot less kFirstPairSlot. Nothing when this processor lacks AVX2, when a sequence
    // becomes anything else than the map allows, or when the ASCII map moves more stretches of
    // codes than a step tests.
    static std::optional<LetterStepMap> make(const std::array<char, 128>& ascii,
                                             const std::array<std::string_view, kPairSlots>& pairs);

    // Writes the characters a step at `p` covers, mapped, to `out`, which has room for
    // kSize + 1 bytes, of which those after the written ones are scratch.
    TALVIRANCE_AVX2 Step map(const unsigned char* p, char* out) const {
        const __m256i bytes = load(p);
        const __m256i previous = load(p - 1);
        const __m256i seconds = _mm256_and_si256(isSecond(bytes), isPairLead(previous));
        const __m256i leads = _mm256_and_si256(isPairLead(bytes), isSecond(load(p + 1)));
        const __m256i covered = _mm256_or_si256(isAscii(bytes), _mm256_or_si256(leads, seconds));
        const std::uint32_t uncovered = ~maskOf(covered);
        const auto read = static_cast<unsigned>(
            std::countr_zero(std::uint64_t{uncovered} | std::uint64_t{1} << kSize));

        // The image of each byte as the second of an accented letter, and of the byte after.
        const __m256i images = letterImage(bytes);
        const __m256i after = _mm256_castsi128_si256(_mm_cvtsi32_si128(letterImageOf(p[kSize])));
        const __m256i nextImages =
            _mm256_alignr_epi8(_mm256_permute2x128_si256(images, after, 0x21), images, 1);
        const __m256i letterLead = _mm256_set1_epi8(static_cast<char>(kLetterLead));
        const __m256i toByte = _mm256_and_si256(
            _mm256_and_si256(leads, _mm256_cmpeq_epi8(bytes, letterLead)), isAscii(nextImages));
        const __m256i mapped = _mm256_blendv_epi8(mapAscii(bytes), nextImages, toByte);

        // Left out: the second bytes of the letters written as one byte, that of a sequence the
        // step before wrote, and all from `read` on.
        const __m256i secondsDropped = _mm256_and_si256(
            seconds, _mm256_or_si256(
                         _mm256_and_si256(_mm256_cmpeq_epi8(previous, letterLead), isAscii(images)),
                         _mm256_set_epi64x(0, 0, 0, 0xFF)));
        const auto dropped =
            static_cast<std::uint32_t>(maskOf(secondsDropped) | ~std::uint64_t{0} << read);
        char* at = out;
        const auto writeEighth = [&at](__m128i half, const Compaction& shuffles,
                                       unsigned lanes) TALVIRANCE_AVX2 {
            _mm_storel_epi64(
                reinterpret_cast<__m128i*>(at),
                _mm_shuffle_epi8(
                    half, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&shuffles[lanes]))));
            at += kKeptLanes[lanes];
        };
        const __m128i low = _mm256_castsi256_si128(mapped);
        const __m128i high = _mm256_extracti128_si256(mapped, 1);
        writeEighth(low, kCompactLow, dropped & 0xFF);
        writeEighth(low, kCompactHigh, dropped >> 8 & 0xFF);
        writeEighth(high, kCompactLow, dropped >> 16 & 0xFF);
        writeEighth(high, kCompactHigh, dropped >> 24);
        // A sequence that stays as it is, with its lead in the last byte, is written whole.
        const std::uint32_t keptLeads = maskOf(_mm256_andnot_si256(toByte, leads));
        *at = static_cast<char>(p[kSize]);
        at += (keptLeads >> (kSize - 1)) & static_cast<unsigned>(uncovered == 0);
        return {read, static_cast<std::size_t>(at - out)};
    }

private:
    // The lead of the accented letters, which alone a step maps letter by letter.
    static constexpr unsigned kLetterLead = 0xC3;
    // The 64 accented letters are looked up by a quarter at a time, one shuffle each.
    static constexpr std::size_t kQuarter = 16;
    static constexpr std::size_t kQuarters = 4;

    // For each set of dropped lanes of the low and of the high eight lanes of sixteen: the kept
    // lanes in order, then lanes that shuffle in zeros; and how many are kept.
    using Compaction = std::array<std::uint64_t, 256>;
    static const Compaction kCompactLow;
    static const Compaction kCompactHigh;
    static const std::array<std::uint8_t, 256> kKeptLanes;

    // The letters and digits that the codes move lie in a few stretches of codes, each moved
    // alike: compared and added many at a time, they cost less than one look-up each.
    struct Stretch {
        __m256i bias;   // brings the stretch down to the lowest signed bytes, -128 on
        __m256i limit;  // and the codes of the stretch below this one
        __m256i offset; // translation: added to each code; reflection: code plus image
    };
    struct Stretches {
        static constexpr std::size_t kMax = 4;
        std::array<Stretch, kMax> stretches{};
        std::size_t count = 0;
    };

    LetterStepMap() = default;

    TALVIRANCE_AVX2 static __m256i load(const unsigned char* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    TALVIRANCE_AVX2 static std::uint32_t maskOf(__m256i lanes) {
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes));
    }
    TALVIRANCE_AVX2 static __m256i isAscii(__m256i bytes) {
        return _mm256_cmpgt_epi8(bytes, _mm256_set1_epi8(-1));
    }
    TALVIRANCE_AVX2 static __m256i isSecond(__m256i bytes) {
        return _mm256_cmpgt_epi8(_mm256_set1_epi8(-0x40), bytes);
    }
    TALVIRANCE_AVX2 static __m256i inside(const Stretch& s, __m256i bytes) {
        return _mm256_cmpgt_epi8(s.limit, _mm256_add_epi8(bytes, s.bias));
    }
    TALVIRANCE_AVX2 static __m256i isPairLead(__m256i bytes) {
        return _mm256_cmpgt_epi8(
            _mm256_set1_epi8(static_cast<char>(-0x80 + kPairLeads)),
            _mm256_add_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x80 - kFirstPairLead))));
    }

    // Each ASCII byte mapped; the other bytes lie in no stretch and stay as they are.
    TALVIRANCE_AVX2 __m256i mapAscii(__m256i bytes) const {
        __m256i mapped = bytes;
        for (std::size_t i = 0; i < translations_.count; ++i) {
            const Stretch& s = translations_.stretches[i];
            mapped = _mm256_add_epi8(mapped, _mm256_and_si256(inside(s, bytes), s.offset));
        }
        const __m256i doubled = _mm256_add_epi8(bytes, bytes);
        for (std::size_t i = 0; i < reflections_.count; ++i) {
            const Stretch& s = reflections_.stretches[i];
            const __m256i moved = _mm256_sub_epi8(s.offset, doubled);
            mapped = _mm256_add_epi8(mapped, _mm256_and_si256(inside(s, bytes), moved));
        }
        return mapped;
    }

    // What the accented letter of each second byte becomes: one ASCII byte, or kLetterLead
    // when it stays as it is. Meaningless where `seconds` holds no second byte.
    TALVIRANCE_AVX2 __m256i letterImage(__m256i seconds) const {
        // Each quarter is looked up apart by the low four bits: the seconds of the other
        // quarters are pushed to 128 and up, which the shuffle turns into zeros.
        __m256i image = _mm256_setzero_si256();
        for (std::size_t quarter = 0; quarter < kQuarters; ++quarter) {
            const __m256i inQuarter = _mm256_adds_epu8(
                _mm256_xor_si256(seconds,
                                 _mm256_set1_epi8(static_cast<char>(0x80 + kQuarter * quarter))),
                _mm256_set1_epi8(0x70));
            image = _mm256_or_si256(image, _mm256_shuffle_epi8(letterImages_[quarter], inQuarter));
        }
        return image;
    }

    // letterImage() of one byte.
    int letterImageOf(unsigned char second) const {
        return reinterpret_cast<const unsigned char*>(
            letterBytes_.data())[second & kContinuationPayload];
    }

    Stretches translations_;          // c + offset
    Stretches reflections_;           // offset - c
    __m256i letterImages_[kQuarters]; // each quarter in both halves, for the shuffles
    std::array<char, kQuarters * kQuarter> letterBytes_;
};

#endif

} // namespace talvirance
