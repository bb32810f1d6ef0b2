#include "engine/reading/lookcounter.h"

#include "engine/reading/groups.h"
#include "engine/reading/signmasks.h"

namespace talvirance {

// By the masked index of each group.
struct LookCounter::Table {
    // A one in the byte lane of each look that does not know the group.
    std::array<std::uint32_t, kMaskedIndexes> unknownLanes{};
    // Counted one at a time: the group ends the message in some look, or is too long.
    std::array<bool, kMaskedIndexes> alone{};
};

namespace {

using Table = LookCounter::Table;

Table tableOf(std::span<const TwoSignGroups, LookCounts::kLooks> looks,
              const std::array<char, 2>& signs) {
    Table table;
    table.alone[0] = true;
    forEachMaskedGroup(signs, [&](std::string_view group, std::size_t index) {
        const LookCounts::Lanes lanes = LookCounts::lanesOf(looks, group);
        table.unknownLanes[index] = lanes.unknown;
        table.alone[index] = lanes.endsALook;
    });
    return table;
}

// Counts the groups that lie whole among signs and separators in the window of kMaskedBytes
// bytes at `window`, the start of a group or of a run of separators, up to the first group
// the table leaves alone. Returns how far the counting got: past the last group counted, 0
// when it counted none.
std::size_t countWindow(const char* window, const std::array<char, 2>& signs, const Table& table,
                        LookCounts& counts) {
    const SignMasks masks = signMasks(window, signs[0], signs[1]);
    // Backslashes are most separators: the others are looked for only when there are any.
    std::uint64_t others = ~(masks.signs | masks.backslashes);
    if (others != 0)
        others &= ~separatorMask(window);
    // A group that holds another byte is no group of signs.
    const std::uint64_t sure = lowBits(others == 0 ? kMaskedBytes : firstBit(others));
    std::uint64_t starts = masks.signs & ~(masks.signs << 1) & sure;
    std::uint64_t ends = ~masks.signs & (masks.signs << 1) & sure;
    const std::uint64_t indexBits = masks.seconds | ends;
    std::uint32_t lanes = 0;
    std::size_t counted = 0;
    while (starts != 0 && ends != 0) {
        const std::size_t start = firstBit(starts);
        const std::size_t size = firstBit(ends) - start;
        const std::size_t index = maskedIndex(indexBits, start, size);
        if (table.alone[index])
            break;
        lanes += table.unknownLanes[index];
        counted = start + size;
        starts &= starts - 1;
        ends &= ends - 1;
    }
    counts.addLanes(lanes);
    return counted;
}

} // namespace

LookCounter::LookCounter(std::span<const TwoSignGroups, LookCounts::kLooks> looks,
                         const TwoSignGroups& masked)
    : looks_(looks)
    , signs_(maskedSigns(masked))
    , table_(signs_ ? std::make_unique<const Table>(tableOf(looks, *signs_)) : nullptr) {}

LookCounter::~LookCounter() = default;

LookCounts LookCounter::count(std::string_view part) const {
    LookCounts counts(looks_);
    std::size_t pos = 0;
    while (pos < part.size()) {
        if (table_ && pos + kMaskedBytes <= part.size()) {
            if (const std::size_t counted =
                    countWindow(part.data() + pos, *signs_, *table_, counts);
                counted != 0) {
                pos += counted;
                continue;
            }
        }
        // One piece at a time where the window counted nothing.
        const bool separators = isGroupSeparator(part[pos]);
        const std::size_t end = pieceEnd(part, pos + 1, separators);
        if (!separators)
            counts.count(part.substr(pos, end - pos));
        pos = end;
    }
    return counts;
}

} // namespace talvirance
