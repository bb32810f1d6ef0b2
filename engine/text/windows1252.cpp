#include "engine/text/windows1252.h"

#include "engine/text/utf8sequence.h"

#include <algorithm>
#include <array>

namespace talvirance {

namespace {

// clang-format off
// Code points of the codes 128 to 159; the undefined ones keep their own C1 code point.
constexpr std::array<char32_t, 32> kHighCodes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 128-135
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 136-143
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 144-151
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 152-159
};
// clang-format on

constexpr std::uint8_t kFirstHighCode = 128;
constexpr std::uint8_t kLastHighCode = 159;

} // namespace

std::optional<std::uint8_t> toWindows1252(char32_t codePoint) {
    if (codePoint < kFirstHighCode || (codePoint > kLastHighCode && codePoint <= 0xFF))
        return static_cast<std::uint8_t>(codePoint);
    const auto* found = std::find(kHighCodes.begin(), kHighCodes.end(), codePoint);
    if (found == kHighCodes.end())
        return std::nullopt;
    return static_cast<std::uint8_t>(kFirstHighCode + (found - kHighCodes.begin()));
}

char32_t fromWindows1252(std::uint8_t code) {
    if (code >= kFirstHighCode && code <= kLastHighCode)
        return kHighCodes[code - kFirstHighCode];
    return code;
}

std::string utf8OfCode(std::uint8_t code) {
    return utf8Of(fromWindows1252(code));
}

std::uint8_t upperWindows1252(std::uint8_t code) {
    constexpr int kCaseOffset = 32;         // a-z and à-þ lie 32 codes above their capitals
    constexpr std::uint8_t kDivision = 247; // ÷ sits among the lower-case letters
    if ((code >= 'a' && code <= 'z') || (code >= 224 && code <= 254 && code != kDivision))
        return static_cast<std::uint8_t>(code - kCaseOffset);
    switch (code) {
    case 154: // š
        return 138;
    case 156: // œ
        return 140;
    case 158: // ž
        return 142;
    case 255: // ÿ
        return 159;
    default:
        return code;
    }
}

} // namespace talvirance
