#pragma once

// Steps of 16 bytes for the entry tables whose entries are all short, such as the numbers code:
// each ASCII character and each accented letter C3 80 to C3 BF looked up in three byte tables at
// once, the bytes gathered by one compression and the runs of backslashes cut by a second. A
// few instructions a character, where a look-up a character takes about nine. It takes AVX-512
// with byte permutes and compression (VBMI, VBMI2): built for any x86 processor, it runs where
// the processor has them.

#include "engine/coding/textsteps.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#if defined(__x86_64__) && defined(__GNUC__)
#define TALVIRANCE_FRAGMENT_STEPS 1
#define TALVIRANCE_AVX512_VBMI                                                                     \
    __attribute__((                                                                                \
        target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,lzcnt,popcnt")))
#include <immintrin.h>
#endif

namespace talvirance {

#if defined(TALVIRANCE_FRAGMENT_STEPS)

class FragmentSteps {
public:
    static constexpr std::size_t kSize = 16;
    // Bytes after the written ones that write() may overwrite.
    static constexpr std::size_t kScratch = 64;

    // `ascii`: the entry of each ASCII code; `letters`: of each accented letter C3 80 to C3 BF,
    // by its second byte less 0x80; runs of four or more backslashes are cut to three. Nothing
    // when the processor lacks the instructions, or when one of these entries is longer than
    // three bytes or holds a zero byte (the zero bytes of a looked-up entry are its free ones).
    // Nothing either when the environment variable TALVIRANCE_VECTORS is "avx2": the program
    // then runs as on a processor without AVX-512 (most laptops), to test and measure that path
    // here.
    static std::optional<FragmentSteps> make(const std::array<std::string_view, 128>& ascii,
                                             const std::array<std::string_view, 64>& letters);

    // Writes the characters of the step at `p`, which begins at a character or at the second
    // byte of an accented letter that the step before wrote, to `out` and moves it on; `run`
    // is the backslashes that end the text (0 to 3), before and after. Reads p - 1 to p + kSize.
    // False, with nothing written, when the step holds another character.
    TALVIRANCE_AVX512_VBMI bool write(const unsigned char* p, char*& out, unsigned& run) const {
        const __m128i bytes = load(p);
        const __m128i lead = _mm_set1_epi8(static_cast<char>(kLetterLead));
        const __m128i second = _mm_set1_epi8(-0x40); // 80 to BF are the signed bytes below
        const __mmask16 ascii = static_cast<__mmask16>(~_mm_movepi8_mask(bytes));
        const __mmask16 leads =
            _mm_cmpeq_epi8_mask(bytes, lead) & _mm_cmplt_epi8_mask(load(p + 1), second);
        const __mmask16 seconds =
            _mm_cmpeq_epi8_mask(load(p - 1), lead) & _mm_cmplt_epi8_mask(bytes, second);
        if (static_cast<__mmask16>(ascii | leads | seconds) != 0xFFFF)
            return false;

        // Each character's entry in the four bytes of its lane (byte j of the step in lanes 4 j
        // to 4 j + 3, byte i of its entry in lane 4 j + i), zero bytes free; the second bytes of
        // the letters have none; the fourth byte is always free.
        const __m512i codes = _mm512_zextsi128_si512(bytes);
        const __m512i nexts = _mm512_zextsi128_si512(load(p + 1));
        const __m512i spread = _mm512_set_epi64(
            0x0f0f0f0f0e0e0e0e, 0x0d0d0d0d0c0c0c0c, 0x0b0b0b0b0a0a0a0a, 0x0909090908080808,
            0x0707070706060606, 0x0505050504040404, 0x0303030302020202, 0x0101010100000000);
        __m512i entries = _mm512_setzero_si512();
        for (std::size_t i = 0; i < kEntryBytes; ++i) {
            const __m512i byte = _mm512_mask_permutexvar_epi8(
                _mm512_maskz_permutex2var_epi8(ascii, table(ascii_[i].data()), codes,
                                               table(ascii_[i].data() + 64)),
                leads, nexts, table(letters_[i].data()));
            const __mmask64 lanes = std::uint64_t{0x1111111111111111} << i;
            entries = _mm512_or_si512(entries, _mm512_maskz_permutexvar_epi8(lanes, spread, byte));
        }
        const __mmask64 used = _mm512_test_epi8_mask(entries, entries);
        const __m512i joined = _mm512_maskz_compress_epi8(used, entries);
        const auto count = static_cast<unsigned>(std::popcount(used));

        // Bit i: byte i of the joined entries is a backslash; `before`: bit 2 - j, the j-th
        // byte before them is one.
        const std::uint64_t backslashes = _mm512_cmpeq_epi8_mask(joined, _mm512_set1_epi8('\\'));
        const std::uint64_t before = ((std::uint64_t{1} << run) - 1) << (kMaxRun - run);
        const std::uint64_t cut = backslashes & (backslashes << 1 | before >> 2) &
                                  (backslashes << 2 | before >> 1) & (backslashes << 3 | before);
        _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(~cut, joined));
        out += count - static_cast<unsigned>(std::popcount(cut));

        const std::uint64_t others = ~backslashes & _bzhi_u64(~std::uint64_t{0}, count);
        const unsigned trailing =
            others == 0 ? run + count
                        : count + static_cast<unsigned>(std::countl_zero(others)) - 64;
        run = trailing < kMaxRun ? trailing : kMaxRun;
        return true;
    }

private:
    static constexpr unsigned kLetterLead = 0xC3;
    static constexpr std::size_t kEntryBytes = 3;
    static constexpr unsigned kMaxRun = 3;

    FragmentSteps() = default;

    TALVIRANCE_AVX512_VBMI static __m128i load(const unsigned char* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    TALVIRANCE_AVX512_VBMI static __m512i table(const unsigned char* p) {
        return _mm512_load_si512(p);
    }

    // Byte i of each entry, zero where it has none.
    alignas(64) std::array<std::array<unsigned char, 128>, kEntryBytes> ascii_{};
    alignas(64) std::array<std::array<unsigned char, 64>, kEntryBytes> letters_{};
};

#endif

} // namespace talvirance
