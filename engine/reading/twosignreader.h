#pragma once

// Reading a code of two signs (Morse or binary, in one look) as readGroups() reads it, fast:
// the groups of signs and the runs of separators between them are read 64 bytes at a time
// from bit masks, whatever else group by group. On the way, the unknown groups of other looks
// can be counted, for the automatic choice of the look.

#include "engine/reading/groups.h"
#include "engine/reading/twosigngroups.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace talvirance {

// The unknown groups of one code in the four looks of its panel, each counted up to the group
// that ends the message in that look, as a reading in that look counts them.
class LookCounts {
public:
    static constexpr std::size_t kLooks = 4;

    // `looks` must outlive the counts.
    explicit LookCounts(std::span<const TwoSignGroups, kLooks> looks)
        : looks_(looks) {}

    std::span<const TwoSignGroups, kLooks> looks() const { return looks_; }
    std::size_t unknownCount(std::size_t look) const { return unknownCounts_[look]; }

    // Counts `group`, and the groups of `code`.
    void count(std::string_view group);
    void countAll(std::string_view code);
    // Adds, for each look that has not ended, the count in byte `look` of `lanes` from the
    // lowest: the sum of many groups that end no look.
    void addLanes(std::uint32_t lanes);
    // Adds the counts of the part of the code that follows the part counted here, counted
    // apart in the same looks.
    void add(const LookCounts& following);

    // What `group` counts as in `looks`: a one in the byte lane of each look that does not know
    // it, as addLanes() takes them, and whether it ends the message in one of them.
    struct Lanes {
        std::uint32_t unknown = 0;
        bool endsALook = false;
    };
    static Lanes lanesOf(std::span<const TwoSignGroups, kLooks> looks, std::string_view group);

private:
    std::span<const TwoSignGroups, kLooks> looks_;
    std::array<std::size_t, kLooks> unknownCounts_{};
    std::array<bool, kLooks> ended_{};
};

// The signs of `groups` when the masks of signmasks.h can tell its groups: two, neither a
// separator.
std::optional<std::array<char, 2>> maskedSigns(const TwoSignGroups& groups);

// The tables of the readers that take many groups at once hold each group of n signs, n at
// most TwoSignGroups::kMaxSigns, at index 2^n plus its signs read as a number in base 2, the
// first sign the lowest bit, as the masks give them; index 0 stands for the longer groups.
inline constexpr std::size_t kMaskedIndexes = std::size_t{2} << TwoSignGroups::kMaxSigns;

// The index of the group of `size` signs at bit `start` of a window whose `indexBits` are its
// second signs and the ends of its groups.
inline std::size_t maskedIndex(std::uint64_t indexBits, std::size_t start, std::size_t size) {
    return size > TwoSignGroups::kMaxSigns
               ? 0
               : (indexBits >> start) & ((std::uint64_t{2} << size) - 1);
}

// Calls `each(group, index)` for each group written with `signs` that the tables hold.
template <class Each> void forEachMaskedGroup(const std::array<char, 2>& signs, Each&& each) {
    for (std::size_t size = 1; size <= TwoSignGroups::kMaxSigns; ++size) {
        for (std::size_t bits = 0; bits < std::size_t{1} << size; ++bits) {
            std::string group(size, signs[0]);
            for (std::size_t i = 0; i < size; ++i)
                if ((bits >> i) & 1)
                    group[i] = signs[1];
            each(std::string_view(group), (std::size_t{1} << size) | bits);
        }
    }
}

class GroupReader;

// Reads codes in one look of two signs, whole or part by part, as readGroups() reads them with
// groups.meaningOf, in about the time of one pass over the bytes of the program's own codes.
class TwoSignReader {
public:
    // With `counts`, every group read is also counted in its looks, those after the end of
    // the message in `groups` included. `groups` and `counts` must outlive the reader.
    explicit TwoSignReader(const TwoSignGroups& groups, LookCounts* counts = nullptr);
    ~TwoSignReader();
    TwoSignReader(const TwoSignReader&) = delete;
    TwoSignReader& operator=(const TwoSignReader&) = delete;

    // Reads reader.code(), the part `reader` was handed last.
    void read(GroupReader& reader) const;

    // The texts of the groups the masks can read; defined where they are read.
    struct PlainGroups;

    // The loops over many groups at once, as compiled for this processor; defined where they
    // are.
    struct WindowLoops;

private:
    const TwoSignGroups& groups_;
    LookCounts* counts_;
    std::optional<std::array<char, 2>> signs_;
    std::unique_ptr<const PlainGroups> table_;
    const WindowLoops* windowLoops_;
};

// The text of `code` read with `groups` in `layout`, counted in `counts` when given.
DecodeResult readTwoSigns(std::string_view code, const TwoSignGroups& groups, CodeLayout& layout,
                          LookCounts* counts = nullptr);

} // namespace talvirance
