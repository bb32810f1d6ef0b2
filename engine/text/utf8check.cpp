#include "engine/text/utf8check.h"

#include "engine/text/utf8sequence.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace talvirance {

std::optional<std::size_t> firstInvalidUtf8(std::string_view text) {
    // The fast check only says yes or no; the walk finds where, once, on a bad input.
    if (fastUtf8Verdict(text).value_or(false))
        return std::nullopt;
    return firstInvalidUtf8ByWalking(text);
}

// Jumps over ASCII eight bytes at a time.
std::optional<std::size_t> firstInvalidUtf8ByWalking(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        if (i + sizeof(std::uint64_t) <= size) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, sizeof word);
            word &= kHighBits;
            if (word == 0) {
                i += sizeof word;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little)
                i += static_cast<std::size_t>(std::countr_zero(word)) / 8;
            else
                i += static_cast<std::size_t>(std::countl_zero(word)) / 8;
        } else if (static_cast<unsigned char>(text[i]) < kContinuation) {
            ++i;
            continue;
        }
        const std::size_t length = decodeUtf8(text, i).length;
        if (length == 0)
            return i;
        i += length;
    }
    return std::nullopt;
}

} // namespace talvirance
