#pragma once

// What the tool echoes on the terminal of its arguments, file names and input: never a control
// character or a byte that is not UTF-8, which a crafted name could use to drive the user's
// terminal (escape sequences), and never a value so long that it buries the message.

#include <cstddef>
#include <string>
#include <string_view>

namespace talvirance::cli {

// Appends the character of `text` that starts at `pos` to `out` and returns where the next one
// starts: a control character (C0, DEL, C1) as an escape, \t, \n, \r, \xHH or \u0085 for one
// of C1, a byte that is not UTF-8 as \xHH, any other character as it is.
std::size_t appendShown(std::string& out, std::string_view text, std::size_t pos);

// The most characters of a value that quoted() shows.
inline constexpr std::size_t kQuotedCharacters = 200;

// `text` between French quotation marks, « text », each character as appendShown() writes it,
// cut after kQuotedCharacters characters with an ellipsis.
std::string quoted(std::string_view text);

} // namespace talvirance::cli
