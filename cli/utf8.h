#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace talvirance::cli {

// The offset, from 0, of the first byte of `text` that does not begin a well-formed UTF-8
// sequence (overlong forms, surrogates and code points past U+10FFFF are ill-formed), or
// nothing when the whole text is well-formed.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text);

} // namespace talvirance::cli
