#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvirance {

// The Windows-1252 code of a Unicode code point, or nothing when the code page lacks it.
// The five codes the code page leaves undefined (129, 141, 143, 144, 157) are read from
// U+0081, U+008D, U+008F, U+0090 and U+009D, as Windows itself converts them; the other
// C1 controls (U+0080 to U+009F) have no code, their slots holding € ‚ ƒ and the like.
std::optional<std::uint8_t> toWindows1252(char32_t codePoint);

// The code point of a Windows-1252 code; every code has one (see toWindows1252).
char32_t fromWindows1252(std::uint8_t code);

// The UTF-8 bytes of the character of a Windows-1252 code.
std::string utf8OfCode(std::uint8_t code);

// Upper case by the code page's case pairs: a-z, à-þ except ÷, š, œ, ž and ÿ. Every other code
// (ß, µ and the capitals included) is returned unchanged.
std::uint8_t upperWindows1252(std::uint8_t code);

} // namespace talvirance
