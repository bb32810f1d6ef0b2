#include "engine/lookcounter.h"

#include "engine/groupes.h"
#include "engine/signmasks.h"

#include <string>

namespace talvirance {

// Each group of n signs is at index 2^n plus its signs read as a number in base 2, the first
// sign the lowest bit, as the masks give them; index 0 stands for the longer groups.
struct LookCounter::Table {
    static constexpr std::size_t kIndexes = std::size_t{2} << TwoSignGroups::kMaxSigns;

    // A one in the byte lane of each look that does not know the group.
    std::array<std::uint32_t, kIndexes> unknownLanes{};
    // Counted one at a time: the group ends the message in some look, or is too long.
    std::array<bool, kIndexes> alone{};
};

namespace {

using Table = LookCounter::Table;

constexpr std::size_t kMaxSigns = TwoSignGroups::kMaxSigns;
// The bits of a byte lane of LookCounts::addLanes.
constexpr std::size_t kLaneBits = 8;

Table tableOf(std::span<const TwoSignGroups, LookCounts::kLooks> looks,
              const std::array<char, 2>& signs) {
    Table table;
    table.alone[0] = true;
    for (std::size_t size = 1; size <= kMaxSigns; ++size) {
        for (std::size_t bits = 0; bits < std::size_t{1} << size; ++bits) {
            std::string group(size, signs[0]);
            for (std::size_t i = 0; i < size; ++i)
                if ((bits >> i) & 1)
                    group[i] = signs[1];
            const std::size_t index = (std::size_t{1} << size) | bits;
            for (std::size_t look = 0; look < looks.size(); ++look) {
                const std::optional<GroupMeaning> meaning = looks[look].meaningOf(group);
                if (!meaning)
                    table.unknownLanes[index] |= std::uint32_t{1} << (kLaneBits * look);
                else if (meaning->endsMessage)
                    table.alone[index] = true;
            }
        }
    }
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
        const std::size_t index =
            size > kMaxSigns ? 0 : (indexBits >> start) & ((std::uint64_t{2} << size) - 1);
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
