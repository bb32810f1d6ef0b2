#pragma once

// The vector forms of fastUtf8Verdict, each reachable by itself, so that the tests check every
// form this processor runs and not only the one it would choose.

#include <optional>
#include <string_view>

namespace talvirance {

enum class Utf8Vectors {
    Ssse3, // 16 bytes at a time
    Avx2,  // 32 bytes at a time
};

// fastUtf8Verdict by `vectors`; nothing where the build or the processor lacks them.
std::optional<bool> fastUtf8VerdictBy(Utf8Vectors vectors, std::string_view text);

} // namespace talvirance
