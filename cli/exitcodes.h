#pragma once

// The exit codes of talvirance-cli, as its help lists them.

namespace talvirance::cli {

inline constexpr int kSucceeded = 0;
inline constexpr int kRefused = 1;          // the code refused the message
inline constexpr int kMisused = 2;          // bad command line, or a message that is not UTF-8
inline constexpr int kInputOutputError = 3; // a file or stream could not be read or written

} // namespace talvirance::cli
