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
        const int slope = first + 1 < size && target(first + 1) - target(first) == -1 ? -1 : 1;
        int last = first;
        while (last + 1 < size && target(last + 1) - target(last) == slope)
            ++last;
        if (stretchCount_ < kMaxStretches) {
            const auto offset =
                static_cast<char>(slope == 1 ? target(first) - first : target(first) + first + 1);
            stretches_[stretchCount_] = {
                _mm_set1_epi8(static_cast<char>(first - 1)), _mm_set1_epi8(static_cast<char>(last)),
                _mm_set1_epi8(static_cast<char>(slope == 1 ? 0 : -1)), _mm_set1_epi8(offset)};
        }
        ++stretchCount_;
        first = last + 1;
    }
#endif
}

} // namespace talvirance
