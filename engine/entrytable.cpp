#include "engine/entrytable.h"

#include "engine/utf8.h"
#include "engine/utf8sequence.h"
#include "engine/windows1252.h"

#include <algorithm>
#include <cstring>

namespace talvirance {

namespace {

// Longest run of backslashes the codes keep.
constexpr std::size_t kMaxRun = 3;

// Input bytes written into one reserved room: the room is checked once per block.
constexpr std::size_t kBlockSize = 4096;
// How far a block may overrun its end: one ASCII step and one character of at most 4 bytes.
constexpr std::size_t kBlockOverrun = kAsciiStep + 4;

} // namespace

// The reserved room being written, and the run of backslashes that ends the text.
struct EntryTable::Cursor {
    ChunkWriter& out;
    std::size_t roomSize = 0;
    char* base = nullptr;
    char* at = nullptr;
    RunState run = 0;

    void open(std::size_t size) {
        roomSize = size;
        base = at = out.reserve(size);
    }
    void close() { out.commit(static_cast<std::size_t>(at - base)); }
};

EntryTable::EntryTable(const EntryOf& entryOf, Uncoded uncoded, Separators separators)
    : uncoded_(uncoded)
    , separators_(separators) {
    for (std::size_t code = 0; code < kTwoByteSlots; ++code)
        storeEntry(entryOf(static_cast<std::uint8_t>(code)), entries_[code]);
    // The two-byte sequences: uncoded, but for those of a code, which share its entry. The
    // sequence of code point c (0x80 and up) is slot c - 0x80.
    for (std::size_t slot = 0; slot < entries_.size() - kTwoByteSlots; ++slot)
        makeUncoded(encodeUtf8(kSmallestOfTwoBytes + static_cast<char32_t>(slot)).view(),
                    entries_[kTwoByteSlots + slot]);
    for (std::size_t code = 0x80; code < kTwoByteSlots; ++code) {
        const std::size_t slot =
            fromWindows1252(static_cast<std::uint8_t>(code)) - kSmallestOfTwoBytes;
        if (slot < entries_.size() - kTwoByteSlots)
            entries_[kTwoByteSlots + slot] = entries_[code];
    }
    std::array<char, 128> asciiBytes{};
    bool asciiOneByte = separators == Separators::Kept;
    for (std::size_t code = 0; code < asciiBytes.size(); ++code) {
        const Entry& entry = entries_[code];
        asciiOneByte = asciiOneByte && entry.longEntry == 0 && (entry.steps & 0xF) == 1;
        asciiBytes[code] = entry.bytes[0];
    }
    if (asciiOneByte)
        asciiMap_.emplace(asciiBytes);
}

// Makes `entry` the entry of `text`, or of a character without a code whose bytes are `text`,
// unless it is one for writeLong(). It is filled in place: built aside and copied, its fields
// would be stored in pieces and read back whole, which stalls the processor.
bool EntryTable::makeShort(std::string_view text, Entry& entry) const {
    const bool collapsed = separators_ == Separators::Collapsed;
    std::size_t trailing = 0; // backslashes that end `text`
    std::size_t longest = 0;  // its longest run of backslashes
    for (const char c : text) {
        trailing = c == '\\' ? trailing + 1 : 0;
        longest = std::max(longest, trailing);
    }
    // Empty entries (characters that vanish) leave the run of backslashes as it was.
    const bool separator = collapsed && trailing == text.size();
    if (separator)
        text = text.substr(0, kMaxRun); // the rest would be cut anyway
    else if (text.size() > kShortSize || (collapsed && (text.front() == '\\' || longest > kMaxRun)))
        return false;
    entry = Entry();
    std::copy(text.begin(), text.end(), entry.bytes);
    for (std::size_t run = 0; run <= kMaxRun; ++run) {
        std::size_t written = text.size();
        std::size_t after = collapsed ? trailing : 0;
        if (separator) {
            written = std::min(text.size(), kMaxRun - run);
            after = run + written;
        }
        entry.steps |= static_cast<std::uint32_t>((written | after << 4) << (8 * run));
    }
    return true;
}

void EntryTable::makeUncoded(std::string_view bytes, Entry& entry) const {
    // At most four bytes and no backslash: always short.
    makeShort(uncoded_ == Uncoded::Kept ? bytes : std::string_view(), entry);
}

void EntryTable::storeEntry(std::string text, Entry& entry) {
    if (makeShort(text, entry))
        return;
    long_.push_back(std::move(text));
    entry = Entry();
    entry.longEntry = static_cast<std::uint32_t>(long_.size());
}

// The entry of the character at `pos`, which moves past it; `uncoded` holds the entry of a
// character without a code.
inline const EntryTable::Entry& EntryTable::entryAt(std::string_view text, std::size_t& pos,
                                                    Entry& uncoded) const {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return entries_[lead];
    }
    if (lead - kFirstTwoByteLead < kTwoByteLeads && text.size() - pos > 1 &&
        isContinuationByte(static_cast<unsigned char>(text[pos + 1]))) {
        const auto next = static_cast<unsigned char>(text[pos + 1]);
        pos += 2;
        return entries_[kTwoByteSlots +
                        ((lead - kFirstTwoByteLead) << 6 | (next & kContinuationPayload))];
    }
    return otherEntryAt(text, pos, uncoded);
}

const EntryTable::Entry& EntryTable::otherEntryAt(std::string_view text, std::size_t& pos,
                                                  Entry& uncoded) const {
    const TextChar c = charAt(text, pos);
    pos += c.bytes.size();
    if (c.code != kNoCode)
        return entries_[c.code];
    makeUncoded(c.bytes, uncoded);
    return uncoded;
}

inline void EntryTable::emit(const Entry& entry, Cursor& cursor) const {
    if (entry.longEntry != 0) [[unlikely]] {
        cursor.close();
        cursor.run = writeLong(long_[entry.longEntry - 1], cursor.run, cursor.out);
        cursor.open(cursor.roomSize);
        return;
    }
    std::memcpy(cursor.at, entry.bytes, kShortSize);
    const std::uint32_t step = entry.steps >> cursor.run;
    cursor.at += step & 0xF;
    cursor.run = (step >> 1) & 0x18; // the run after, times eight
}

void EntryTable::write(std::string_view text, ChunkWriter& out) const {
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    Cursor cursor{out};
    Entry uncoded;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t blockEnd = std::min(text.size(), pos + kBlockSize);
        // Each character writes at most kShortSize bytes, plus one ASCII step of scratch.
        cursor.open((blockEnd - pos + kBlockOverrun) * kShortSize + kAsciiStep);
        while (pos < blockEnd) {
            if (text.size() - pos >= kAsciiStep) {
                const unsigned char* const p = bytes + pos;
                std::size_t ascii = 0;
                if (asciiMap_) {
                    // The bytes after the run are scratch that the next character overwrites.
                    ascii = asciiMap_->map(p, cursor.at);
                    cursor.at += ascii;
                } else {
                    ascii = asciiPrefix(p);
                    for (std::size_t i = 0; i < ascii; ++i)
                        emit(entries_[p[i]], cursor);
                }
                pos += ascii;
                if (ascii == kAsciiStep)
                    continue;
            }
            emit(entryAt(text, pos, uncoded), cursor);
        }
        cursor.close();
    }
}

EntryTable::RunState EntryTable::writeLong(std::string_view text, RunState run,
                                           ChunkWriter& out) const {
    if (separators_ == Separators::Kept) {
        out.append(text);
        return run;
    }
    std::size_t length = run / 8;
    for (const char c : text) {
        if (c != '\\') {
            length = 0;
            out.put(c);
        } else if (length < kMaxRun) {
            ++length;
            out.put(c);
        }
    }
    return static_cast<RunState>(8 * length);
}

} // namespace talvirance
