#include "engine/twosignreader.h"

#include "engine/groupreader.h"
#include "engine/signmasks.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>

namespace talvirance {

namespace {

constexpr std::size_t kMaxSigns = TwoSignGroups::kMaxSigns;
// The bits of a byte lane of LookCounts::addLanes.
constexpr std::size_t kLaneBits = 8;

// What the groups of at most kMaxSigns signs read as, each found at index 2^n plus its signs
// read as a number in base 2, the first sign the lowest bit, as the masks give them.
struct PlainGroups {
    static constexpr std::size_t kIndexes = std::size_t{2} << kMaxSigns;

    std::array<GroupReader::ShortText, kIndexes> texts;
    // A one in the byte lane of each look counted that does not know the group.
    std::array<std::uint32_t, kIndexes> unknownLanes{};
    // Left to GroupReader: unknown, ending the message, a longer text, or with counts ending
    // the message in a look counted.
    std::array<bool, kIndexes> special = [] {
        std::array<bool, kIndexes> all;
        all.fill(true);
        return all;
    }();
};

PlainGroups plainGroupsOf(const TwoSignGroups& groups, const std::array<char, 2>& signs,
                          const LookCounts* counts) {
    PlainGroups table;
    for (std::size_t size = 1; size <= kMaxSigns; ++size) {
        for (std::size_t bits = 0; bits < std::size_t{1} << size; ++bits) {
            std::string group(size, signs[0]);
            for (std::size_t i = 0; i < size; ++i)
                if ((bits >> i) & 1)
                    group[i] = signs[1];
            const std::size_t index = (std::size_t{1} << size) | bits;
            const std::optional<GroupMeaning> meaning = groups.meaningOf(group);
            if (!meaning || meaning->endsMessage || meaning->text.size() > GroupReader::kShortText)
                continue;
            table.special[index] = false;
            table.texts[index] = GroupReader::ShortText(meaning->text);
            for (std::size_t look = 0; counts && look < counts->looks().size(); ++look) {
                const std::optional<GroupMeaning> other = counts->looks()[look].meaningOf(group);
                if (!other)
                    table.unknownLanes[index] |= std::uint32_t{1} << (kLaneBits * look);
                else if (other->endsMessage)
                    table.special[index] = true;
            }
        }
    }
    return table;
}

// The signs of `groups` when the masks can tell its groups: two, neither a separator.
std::optional<std::array<char, 2>> maskedSigns(const TwoSignGroups& groups) {
    const std::optional<std::array<char, 2>> signs = groups.signs();
    if (!signs || isGroupSeparator((*signs)[0]) || isGroupSeparator((*signs)[1]))
        return std::nullopt;
    return signs;
}

// The position of the lowest bit set of `bits`, which is not 0.
std::size_t firstBit(std::uint64_t bits) {
    return static_cast<unsigned>(std::countr_zero(bits));
}

constexpr std::uint64_t lowBits(std::size_t count) {
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// The most groups a window holds whole: each is followed by a separator.
constexpr std::size_t kMaxWindowGroups = kMaskedBytes / 2;

// Where readWindows() stopped: the start of the piece it left, and the first position at
// which trying a window again may read anything.
struct WindowStop {
    std::size_t pos;
    std::size_t retry;
};

// Reads, from `pos`, the start of a piece, the pieces that lie whole among signs and
// backslashes in windows of kMaskedBytes bytes, and hands them to `reader`, as many as follow;
// with kCounting, counts them in `counts` too.
template <bool kCounting>
WindowStop readWindows(GroupReader& reader, std::size_t pos, const std::array<char, 2>& signs,
                       const PlainGroups& table, LookCounts* counts) {
    const std::string_view code = reader.code();
    while (pos + kMaskedBytes <= code.size()) {
        const SignMasks masks = signMasks(code.data() + pos, signs[0], signs[1]);
        const std::uint64_t others = ~(masks.signs | masks.backslashes);
        // Only the pieces before any other byte are sure to end where the masks say.
        const std::uint64_t sure = lowBits(
            others == 0 ? kMaskedBytes : static_cast<std::size_t>(std::countr_zero(others)));
        std::uint64_t starts = masks.signs & ~(masks.signs << 1) & sure;
        std::uint64_t ends = ~masks.signs & (masks.signs << 1) & sure;
        // A group's signs with a one just after them: its index in the table.
        const std::uint64_t indexBits = masks.seconds | ends;
        GroupReader::Batch batch = reader.batch(kMaxWindowGroups);
        // Where the reading of the window stops: the start of a piece.
        std::size_t stop = 0;
        bool special = false;
        std::uint32_t lanes = 0;
        // A run that starts the window; the others are read with the group before them.
        if ((masks.signs & 1) == 0 && starts != 0) {
            stop = firstBit(starts);
            batch.putBackslashes(stop);
        }
        while (ends != 0 && starts != 0) {
            const std::size_t start = firstBit(starts);
            const std::size_t size = firstBit(ends) - start;
            const std::size_t index =
                size > kMaxSigns ? 0 : (indexBits >> start) & ((std::uint64_t{2} << size) - 1);
            if (table.special[index]) {
                special = true;
                break;
            }
            batch.putKnownGroup(table.texts[index]);
            if constexpr (kCounting)
                lanes += table.unknownLanes[index];
            stop = start + size;
            starts &= starts - 1;
            ends &= ends - 1;
            if (starts == 0)
                break;
            batch.putBackslashes(firstBit(starts) - stop);
            stop = firstBit(starts);
        }
        reader.put(batch);
        if constexpr (kCounting)
            counts->addLanes(lanes);
        const std::size_t windowStart = pos;
        pos += stop;
        if (special)
            return {pos, pos};
        // Past the last other byte of the window, windows may read again.
        if (others != 0)
            return {pos, windowStart + kMaskedBytes -
                             static_cast<std::size_t>(std::countl_zero(others))};
        // A piece longer than the window.
        if (stop == 0)
            return {pos, pos};
    }
    return {pos, code.size()};
}

} // namespace

void LookCounts::count(std::string_view group) {
    for (std::size_t look = 0; look < looks_.size(); ++look) {
        if (ended_[look])
            continue;
        const std::optional<GroupMeaning> meaning = looks_[look].meaningOf(group);
        if (!meaning)
            ++unknownCounts_[look];
        else if (meaning->endsMessage)
            ended_[look] = true;
    }
}

void LookCounts::countAll(std::string_view code) {
    forEachPiece(
        code, [this](std::string_view group, std::size_t) { count(group); },
        [](std::string_view) {});
}

void LookCounts::addLanes(std::uint32_t lanes) {
    for (std::size_t look = 0; look < looks_.size(); ++look)
        if (!ended_[look])
            unknownCounts_[look] += (lanes >> (kLaneBits * look)) & 0xFF;
}

DecodeResult readTwoSigns(std::string_view code, const TwoSignGroups& groups, CodeLayout& layout,
                          LookCounts* counts) {
    GroupReader reader(code, layout);
    const auto meaningOf = [&](std::string_view group) {
        if (counts)
            counts->count(group);
        return groups.meaningOf(group);
    };
    const std::optional<std::array<char, 2>> signs = maskedSigns(groups);
    const PlainGroups table = signs ? plainGroupsOf(groups, *signs, counts) : PlainGroups{};
    std::size_t pos = 0;
    std::size_t retry = signs ? 0 : code.size();
    while (pos < code.size() && !reader.ended()) {
        if (pos >= retry) {
            const WindowStop stop = counts ? readWindows<true>(reader, pos, *signs, table, counts)
                                           : readWindows<false>(reader, pos, *signs, table, counts);
            pos = stop.pos;
            retry = stop.retry;
        }
        if (pos < code.size())
            pos = reader.readPiece(pos, meaningOf);
    }
    if (counts)
        counts->countAll(code.substr(reader.readEnd()));
    return reader.finish();
}

} // namespace talvirance
