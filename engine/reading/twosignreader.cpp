#include "engine/reading/twosignreader.h"

#include "engine/reading/groupreader.h"
#include "engine/reading/signmasks.h"
#include "engine/text/processor.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>

namespace talvirance {

// What the groups of at most TwoSignGroups::kMaxSigns signs read as, by their masked index.
struct TwoSignReader::PlainGroups {
    static constexpr std::size_t kIndexes = kMaskedIndexes;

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

namespace {

using PlainGroups = TwoSignReader::PlainGroups;

// The bits of a byte lane of LookCounts::addLanes.
constexpr std::size_t kLaneBits = 8;

PlainGroups plainGroupsOf(const TwoSignGroups& groups, const std::array<char, 2>& signs,
                          const LookCounts* counts) {
    PlainGroups table;
    forEachMaskedGroup(signs, [&](std::string_view group, std::size_t index) {
        const std::optional<GroupMeaning> meaning = groups.meaningOf(group);
        if (!meaning || meaning->endsMessage || meaning->text.size() > GroupReader::kShortText)
            return;
        table.texts[index] = GroupReader::ShortText(meaning->text);
        const LookCounts::Lanes lanes =
            counts ? LookCounts::lanesOf(counts->looks(), group) : LookCounts::Lanes{};
        table.unknownLanes[index] = lanes.unknown;
        table.special[index] = lanes.endsALook;
    });
    return table;
}

// The most groups a window holds whole: each is followed by a separator.
constexpr std::size_t kMaxWindowGroups = kMaskedBytes / 2;

// Where readWindows() stopped: the start of the piece it left, and the first position at
// which trying a window again may read anything.
struct WindowStop {
    std::size_t pos;
    std::size_t retry;
};

// What readWindow() read: where it stopped, the start of a piece, and whether on a group
// left to GroupReader.
struct WindowReading {
    std::size_t stop = 0;
    bool special = false;
};

// Reads the pieces that lie whole in the `sure` bytes of the window at `pos`, the start of a
// piece, with its masks; `otherSeparators` are its separators other than backslashes, none
// without kOtherSeparators. With kCounting, counts the groups in `counts` too.
template <bool kCounting, bool kOtherSeparators>
[[gnu::always_inline]] inline WindowReading
readWindow(GroupReader& reader, std::size_t pos, const SignMasks& masks,
           std::uint64_t otherSeparators, std::uint64_t sure, const PlainGroups& table,
           LookCounts* counts) {
    std::uint64_t starts = masks.signs & ~(masks.signs << 1) & sure;
    std::uint64_t ends = ~masks.signs & (masks.signs << 1) & sure;
    // A group's signs with a one just after them: its index in the table.
    const std::uint64_t indexBits = masks.seconds | ends;
    GroupReader::Batch batch = reader.batch(kMaxWindowGroups);
    // The run of `size` bytes at `start`, which a group follows.
    const auto putRun = [&](std::size_t start, std::size_t size) {
        if (!kOtherSeparators || ((otherSeparators >> start) & lowBits(size)) == 0)
            batch.putBackslashes(size);
        else
            batch.putBreak(
                reader.breakBetweenGroups(reader.code().substr(pos + start, size),
                                          ((masks.backslashes >> start) & lowBits(size)) != 0));
    };
    WindowReading read;
    std::uint32_t lanes = 0;
    // A run that starts the window; the others are read with the group before them.
    if ((masks.signs & 1) == 0 && starts != 0) {
        read.stop = firstBit(starts);
        putRun(0, read.stop);
    }
    while (ends != 0 && starts != 0) {
        const std::size_t start = firstBit(starts);
        const std::size_t size = firstBit(ends) - start;
        const std::size_t index = maskedIndex(indexBits, start, size);
        if (table.special[index]) {
            read.special = true;
            break;
        }
        batch.putKnownGroup(table.texts[index]);
        if constexpr (kCounting)
            lanes += table.unknownLanes[index];
        read.stop = start + size;
        starts &= starts - 1;
        ends &= ends - 1;
        if (starts == 0)
            break;
        putRun(read.stop, firstBit(starts) - read.stop);
        read.stop = firstBit(starts);
    }
    reader.put(batch);
    if constexpr (kCounting)
        counts->addLanes(lanes);
    return read;
}

// Reads, from `pos`, the start of a piece, the pieces that lie whole among signs and
// separators in windows of kMaskedBytes bytes, and hands them to `reader`, as many as follow;
// with kCounting, counts them in `counts` too.
template <bool kCounting, class MasksOf>
[[gnu::always_inline]] inline WindowStop
readWindows(GroupReader& reader, std::size_t pos, const std::array<char, 2>& signs,
            const PlainGroups& table, LookCounts* counts, MasksOf masksOf) {
    const std::string_view code = reader.code();
    while (pos + kMaskedBytes <= code.size()) {
        const char* const window = code.data() + pos;
        const SignMasks masks = masksOf(window, signs[0], signs[1]);
        // The separators other than backslashes, which the program's own codes do not have.
        std::uint64_t otherSeparators = 0;
        std::uint64_t others = ~(masks.signs | masks.backslashes);
        if (others != 0) {
            otherSeparators = separatorMask(window) & ~masks.backslashes;
            others &= ~otherSeparators;
        }
        // Only the pieces before any other byte are sure to end where the masks say.
        const std::uint64_t sure = lowBits(
            others == 0 ? kMaskedBytes : static_cast<std::size_t>(std::countr_zero(others)));
        const WindowReading read =
            otherSeparators == 0
                ? readWindow<kCounting, false>(reader, pos, masks, 0, sure, table, counts)
                : readWindow<kCounting, true>(reader, pos, masks, otherSeparators, sure, table,
                                              counts);
        const std::size_t windowStart = pos;
        pos += read.stop;
        if (read.special)
            return {pos, pos};
        // Past the last other byte of the window, windows may read again.
        if (others != 0)
            return {pos, windowStart + kMaskedBytes -
                             static_cast<std::size_t>(std::countl_zero(others))};
        // A piece longer than the window.
        if (read.stop == 0)
            return {pos, pos};
    }
    return {pos, code.size()};
}

// readWindows() compiled for the processor the program is built for, and, where the processor
// has them, with AVX2 for the masks and the bit instructions that take a shift or a count in
// any register (BMI2) for the groups. Chosen once per reader.
template <bool kCounting>
WindowStop readWindowsAnywhere(GroupReader& reader, std::size_t pos,
                               const std::array<char, 2>& signs, const PlainGroups& table,
                               LookCounts* counts) {
    return readWindows<kCounting>(reader, pos, signs, table, counts, signMasks);
}

#if defined(TALVIRANCE_AVX2_BMI2)
template <bool kCounting>
TALVIRANCE_AVX2_BMI2 WindowStop readWindowsWide(GroupReader& reader, std::size_t pos,
                                                const std::array<char, 2>& signs,
                                                const PlainGroups& table, LookCounts* counts) {
    return readWindows<kCounting>(
        reader, pos, signs, table, counts,
        [](const char* bytes, char first, char second)
            TALVIRANCE_AVX2_BMI2 { return signMasksAvx2(bytes, first, second); });
}
#endif

} // namespace

struct TwoSignReader::WindowLoops {
    using Loop = WindowStop (*)(GroupReader&, std::size_t, const std::array<char, 2>&,
                                const PlainGroups&, LookCounts*);
    Loop plain;
    Loop counting;

    static const WindowLoops& forThisProcessor() {
        static constexpr WindowLoops anywhere = {readWindowsAnywhere<false>,
                                                 readWindowsAnywhere<true>};
#if defined(TALVIRANCE_AVX2_BMI2)
        static constexpr WindowLoops withBits = {readWindowsWide<false>, readWindowsWide<true>};
        if (hasAvx2AndBmi2())
            return withBits;
#endif
        return anywhere;
    }
};

std::optional<std::array<char, 2>> maskedSigns(const TwoSignGroups& groups) {
    const std::optional<std::array<char, 2>> signs = groups.signs();
    if (!signs || isGroupSeparator((*signs)[0]) || isGroupSeparator((*signs)[1]))
        return std::nullopt;
    return signs;
}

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

LookCounts::Lanes LookCounts::lanesOf(std::span<const TwoSignGroups, kLooks> looks,
                                      std::string_view group) {
    Lanes lanes;
    for (std::size_t look = 0; look < looks.size(); ++look) {
        const std::optional<GroupMeaning> meaning = looks[look].meaningOf(group);
        if (!meaning)
            lanes.unknown |= std::uint32_t{1} << (kLaneBits * look);
        else if (meaning->endsMessage)
            lanes.endsALook = true;
    }
    return lanes;
}

void LookCounts::add(const LookCounts& following) {
    for (std::size_t look = 0; look < looks_.size(); ++look) {
        if (ended_[look])
            continue;
        unknownCounts_[look] += following.unknownCounts_[look];
        ended_[look] = following.ended_[look];
    }
}

TwoSignReader::TwoSignReader(const TwoSignGroups& groups, LookCounts* counts)
    : groups_(groups)
    , counts_(counts)
    , signs_(maskedSigns(groups))
    , table_(std::make_unique<const PlainGroups>(signs_ ? plainGroupsOf(groups, *signs_, counts)
                                                        : PlainGroups{}))
    , windowLoops_(&WindowLoops::forThisProcessor()) {}

TwoSignReader::~TwoSignReader() = default;

void TwoSignReader::read(GroupReader& reader) const {
    const std::string_view code = reader.code();
    const auto meaningOf = [&](std::string_view group) {
        if (counts_)
            counts_->count(group);
        return groups_.meaningOf(group);
    };
    std::size_t pos = 0;
    std::size_t retry = signs_ ? 0 : code.size();
    while (pos < code.size() && !reader.ended()) {
        if (pos >= retry) {
            const WindowStop stop = (counts_ ? windowLoops_->counting : windowLoops_->plain)(
                reader, pos, *signs_, *table_, counts_);
            pos = stop.pos;
            retry = stop.retry;
        }
        if (pos < code.size())
            pos = reader.readPiece(pos, meaningOf);
    }
    if (counts_)
        counts_->countAll(code.substr(reader.readEnd()));
}

DecodeResult readTwoSigns(std::string_view code, const TwoSignGroups& groups, CodeLayout& layout,
                          LookCounts* counts) {
    GroupReader reader(code, layout);
    TwoSignReader(groups, counts).read(reader);
    return reader.finish();
}

} // namespace talvirance
