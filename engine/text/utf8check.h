#pragma once

// Whether a whole text is well-formed UTF-8 (by the rules of decodeUtf8), and where it stops
// being so: the check of every message the command-line tool reads.

#include <cstddef>
#include <optional>
#include <string_view>

namespace talvirance {

// The offset, from 0, of the first byte of `text` that does not begin a well-formed UTF-8
// sequence, or nothing when the whole text is well-formed. A well-formed text is checked by
// fastUtf8Verdict where it can be, a text that is not is then walked.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text);

// The same, walked sequence by sequence with decodeUtf8.
std::optional<std::size_t> firstInvalidUtf8ByWalking(std::string_view text);

// Whether the whole text is well-formed, 32 bytes at a time with AVX2, else 16 with SSSE3;
// nothing where the build or the processor has neither.
std::optional<bool> fastUtf8Verdict(std::string_view text);

} // namespace talvirance
