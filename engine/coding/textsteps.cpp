#include "engine/coding/textsteps.h"

#include <cstring>

namespace talvirance {

#if defined(TALVIRANCE_LETTER_STEPS)

namespace {

// The shuffles that gather the lanes of one half of a step, `first` to `first` + 7, that
// `dropped` leaves.
constexpr std::array<std::uint64_t, 256> compactions(unsigned first) {
    std::array<std::uint64_t, 256> shuffles{};
    for (unsigned dropped = 0; dropped < shuffles.size(); ++dropped) {
        std::uint64_t shuffle = 0;
        unsigned kept = 0;
        for (unsigned lane = 0; lane < 8; ++lane)
            if ((dropped >> lane & 1) == 0)
                shuffle |= std::uint64_t{first + lane} << (8 * kept++);
        for (; kept < 8; ++kept)
            shuffle |= std::uint64_t{0x80} << (8 * kept);
        shuffles[dropped] = shuffle;
    }
    return shuffles;
}

constexpr std::array<std::uint8_t, 256> keptLanes() {
    std::array<std::uint8_t, 256> kept{};
    for (unsigned dropped = 0; dropped < kept.size(); ++dropped)
        kept[dropped] = static_cast<std::uint8_t>(8 - std::popcount(dropped));
    return kept;
}

// Filled byte by byte: make() may not run AVX2 instructions before it knows it may.
void fill(__m256i& lanes, char byte) {
    std::memset(&lanes, byte, sizeof lanes);
}

// Sixteen bytes in both halves.
void fillHalves(__m256i& lanes, const char* sixteen) {
    std::memcpy(&lanes, sixteen, sizeof lanes / 2);
    std::memcpy(reinterpret_cast<char*>(&lanes) + sizeof lanes / 2, sixteen, sizeof lanes / 2);
}

} // namespace

const LetterStepMap::Compaction LetterStepMap::kCompactLow = compactions(0);
const LetterStepMap::Compaction LetterStepMap::kCompactHigh = compactions(8);
const std::array<std::uint8_t, 256> LetterStepMap::kKeptLanes = keptLanes();

std::optional<LetterStepMap>
LetterStepMap::make(const std::array<char, 128>& ascii,
                    const std::array<std::string_view, kPairSlots>& pairs) {
    __builtin_cpu_init(); // in case a table is built before the program's constructors ran
    if (!__builtin_cpu_supports("avx2"))
        return std::nullopt;
    LetterStepMap map;
    // Cuts the moved codes into stretches, each as long as one translation or one reflection
    // covers it.
    const auto target = [&ascii](int code) {
        return static_cast<int>(ascii[code]);
    };
    const int size = static_cast<int>(ascii.size());
    for (int first = 0; first < size;) {
        if (target(first) == first) {
            ++first;
            continue;
        }
        const int slope = first + 1 < size && target(first + 1) - target(first) == -1 ? -1 : 1;
        int last = first;
        while (last + 1 < size && target(last + 1) - target(last) == slope)
            ++last;
        Stretches& stretches = slope == 1 ? map.translations_ : map.reflections_;
        if (stretches.count == Stretches::kMax)
            return std::nullopt;
        const int offset = slope == 1 ? target(first) - first : target(first) + first;
        Stretch& stretch = stretches.stretches[stretches.count++];
        fill(stretch.bias, static_cast<char>(0x80 - first));
        fill(stretch.limit, static_cast<char>(-0x80 + (last - first + 1)));
        fill(stretch.offset, static_cast<char>(offset));
        first = last + 1;
    }

    // The images of the accented letters, as map() reads them; every other sequence must stay
    // as it is.
    for (std::size_t slot = 0; slot < kPairSlots; ++slot) {
        const auto lead = static_cast<char>(kFirstPairLead + slot / 64);
        const auto second = static_cast<char>(kContinuation | (slot & kContinuationPayload));
        const std::string_view image = pairs[slot];
        const bool itself = image == std::string_view(std::array{lead, second}.data(), 2);
        const bool toByte = image.size() == 1 && static_cast<unsigned char>(image[0]) < 0x80;
        const bool letter = static_cast<unsigned char>(lead) == kLetterLead;
        if (!itself && !(letter && toByte))
            return std::nullopt;
        if (letter)
            map.letterBytes_[slot & kContinuationPayload] = itself ? lead : image[0];
    }
    for (std::size_t quarter = 0; quarter < kQuarters; ++quarter)
        fillHalves(map.letterImages_[quarter], map.letterBytes_.data() + kQuarter * quarter);
    return map;
}

#endif

} // namespace talvirance
