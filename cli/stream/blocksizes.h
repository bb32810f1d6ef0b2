#pragma once

// The blocks the tool reads its input in. The fuzzing build makes them tiny, so that its short
// inputs cross their edges as large ones do.

#include <cstddef>

namespace talvirance::cli {

#ifdef TALVIRANCE_TINY_BLOCKS
inline constexpr std::size_t kInitialCapacity = 5;
inline constexpr std::size_t kReadBlockSize = 7;
inline constexpr std::size_t kCheckedBlockSize = 6;
inline constexpr std::size_t kHeldInMemory = 11;
inline constexpr std::size_t kCountedPieceSize = 3;
#else
// The first block of an input whose size is not known in advance; it grows by doubling.
inline constexpr std::size_t kInitialCapacity = 1 << 20;
// Largest read of a streamed message: pieces are gathered from such blocks.
inline constexpr std::size_t kReadBlockSize = 1 << 20;
// How much of a mapped file is checked as UTF-8 before its pages are let go.
inline constexpr std::size_t kCheckedBlockSize = 8 << 20;
// The most of an input that is not mapped (a pipe, several files) kept in memory while it is
// read whole; the rest goes to a temporary file, mapped once read.
inline constexpr std::size_t kHeldInMemory = 16 << 20;
// How large each piece of a code that --auto counts on one core is: a round of pieces, one per
// core, is all the code that the count has in memory at a time.
inline constexpr std::size_t kCountedPieceSize = 1 << 20;
#endif

} // namespace talvirance::cli
