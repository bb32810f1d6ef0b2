#pragma once

// Counting the unknown groups of a code in the four looks of its panel without reading it, for
// the automatic choice of the look on codes too large to read twice in memory.

#include "engine/reading/twosigngroups.h"
#include "engine/reading/twosignreader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace talvirance {

class LookCounter {
public:
    // Counts in `looks`, taking many groups at once when they are written with the signs of
    // `masked`, one of them. `looks` must outlive the counter.
    LookCounter(std::span<const TwoSignGroups, LookCounts::kLooks> looks,
                const TwoSignGroups& masked);
    ~LookCounter();
    LookCounter(const LookCounter&) = delete;
    LookCounter& operator=(const LookCounter&) = delete;

    // The counts of `part`, a code or a part of one cut where lastGroupStart() cuts, as a
    // reading counts them; parts counted apart add up in order (LookCounts::add). May be
    // called from several threads at once.
    LookCounts count(std::string_view part) const;

    // What the groups of at most TwoSignGroups::kMaxSigns signs count as, by the masks' index.
    struct Table;

private:
    std::span<const TwoSignGroups, LookCounts::kLooks> looks_;
    std::optional<std::array<char, 2>> signs_;
    std::unique_ptr<const Table> table_;
};

} // namespace talvirance
