#pragma once

// Reading a code of two signs (Morse or binary, in one look) as readGroups() reads it, fast:
// the groups of signs and the runs of separators between them are read 64 bytes at a time
// from bit masks, whatever else group by group. On the way, the unknown groups of other looks
// can be counted, for the automatic choice of the look.

#include "engine/groupes.h"
#include "engine/twosigngroups.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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

private:
    std::span<const TwoSignGroups, kLooks> looks_;
    std::array<std::size_t, kLooks> unknownCounts_{};
    std::array<bool, kLooks> ended_{};
};

// readGroups(code, groups.meaningOf, layout), in about the time of one pass over the bytes of
// the program's own codes. With `counts`, every group of `code` is also counted in its looks,
// those after the end of the message in `groups` included.
DecodeResult readTwoSigns(std::string_view code, const TwoSignGroups& groups, CodeLayout& layout,
                          LookCounts* counts = nullptr);

} // namespace talvirance
