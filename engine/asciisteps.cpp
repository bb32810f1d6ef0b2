/*
 * Prepares what the sixteen-byte step reads: a byte table and, under SSE2, up to four stretches of
 * each kind, one past that switching the map to the table alone.
 */
#include "engine/asciisteps.h"

namespace talvirance {

AsciiStepMap::AsciiStepMap(const std::array<char, 128>& map) {
    for (std::size_t code = 0; code < map.size(); ++code)
        table_[code] = map[code];
#if defined(__SSE2__)
    // Cuts the moved codes into stretches, each as long as one translation or one reflection
    // covers it.
    const auto target = [&map](int code) {
        return static_cast<int>(map[code]);
    };
    const int size = static_cast<int>(map.size());
    for (int first = 0; first < size;) {
        if (target(first) == first) {
            ++first;
            continue;
        }
        // A lone moved code, or one whose neighbour does not step down by one, starts a
        // translation.
        const int slope = first + 1 < size && target(first + 1) - target(first) == -1 ? -1 : 1;
        int last = first;
        while (last + 1 < size && target(last + 1) - target(last) == slope)
            ++last;
        Stretches& stretches = slope == 1 ? translations_ : reflections_;
        if (stretches.count == Stretches::kMax) {
            byTable_ = true;
            break;
        }
        const int offset = slope == 1 ? target(first) - first : target(first) + first;
        // For codes 97 to 122, bias 31 brings 97 to -128 and limit is -102, so one signed
        // comparison tests both ends.
        stretches.stretches[stretches.count++] = {
            _mm_set1_epi8(static_cast<char>(0x80 - first)),
            _mm_set1_epi8(static_cast<char>(-0x80 + (last - first + 1))),
            _mm_set1_epi8(static_cast<char>(offset))};
        first = last + 1;
    }
#endif
}

} // namespace talvirance
