#include "engine/coding/entrytable.h"

#include "engine/text/utf8.h"
#include "engine/text/utf8sequence.h"
#include "engine/text/windows1252.h"

#include <algorithm>
#include <cstring>

namespace talvirance {

namespace {

// Longest run of backslashes the codes keep.
constexpr std::size_t kMaxRun = 3;

// Input bytes written into one reserved room: the room is checked once per block.
constexpr std::size_t kBlockSize = 4096;
// How far a block may overrun its end: one step and one character of at most 4 bytes.
constexpr std::size_t kBlockOverrun = kLetterStep + 4;

bool isPairLead(unsigned byte) {
    return byte - kFirstPairLead < kPairLeads;
}

// Bits of a step of Entry::steps, and the shift by a RunState, which drops the bits above it.
constexpr unsigned kStepBits = 16;
unsigned shiftOf(std::uint64_t run) {
    return run & 63;
}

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
    std::array<std::string, kFirstPairSlot> texts;
    for (std::size_t code = 0; code < kFirstPairSlot; ++code) {
        texts[code] = entryOf(static_cast<std::uint8_t>(code));
        storeEntry(texts[code], entries_[code]);
    }
    // The two-byte sequences: uncoded, but for those of a code, which share its entry. The
    // sequence of code point c (0x80 and up) is slot kFirstPairSlot + c - 0x80.
    for (std::size_t slot = 0; slot < kPairSlots; ++slot)
        makeUncoded(encodeUtf8(kSmallestOfTwoBytes + static_cast<char32_t>(slot)).view(),
                    entries_[kFirstPairSlot + slot]);
    for (std::size_t code = 0x80; code < kFirstPairSlot; ++code) {
        const std::size_t slot =
            fromWindows1252(static_cast<std::uint8_t>(code)) - kSmallestOfTwoBytes;
        if (slot < kPairSlots)
            entries_[kFirstPairSlot + slot] = entries_[code];
    }
    makeShort({}, entries_[kEmptySlot]);
#if defined(TALVIRANCE_LETTER_STEPS)
    letterMap_ = makeLetterMap();
#endif
#if defined(TALVIRANCE_FRAGMENT_STEPS)
    if (separators_ == Separators::Collapsed) {
        // The accented letters C3 80 to C3 BF are U+00C0 to U+00FF, codes C0 to FF.
        constexpr std::size_t kFirstLetter = 0xC0;
        std::array<std::string_view, 128> ascii;
        std::array<std::string_view, 64> letters;
        std::copy_n(texts.begin(), ascii.size(), ascii.begin());
        std::copy_n(texts.begin() + kFirstLetter, letters.size(), letters.begin());
        fragments_ = FragmentSteps::make(ascii, letters);
    }
#endif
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
        entry.steps |= std::uint64_t{kStepBits * after | written << kSizeShift}
                       << (kStepBits * run);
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
    const auto index = static_cast<std::uint32_t>(long_.size());
    long_.push_back(std::move(text));
    entry = Entry();
    std::memcpy(entry.bytes, &index, sizeof index);
    // Its copy in a step writes nothing and leaves the run as it was, marked.
    for (std::size_t run = 0; run <= kMaxRun; ++run)
        entry.steps |= std::uint64_t{kStepBits * run | kLongMark | kLongSize << kSizeShift}
                       << (kStepBits * run);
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
    if (isPairLead(lead) && text.size() - pos > 1 &&
        isContinuationByte(static_cast<unsigned char>(text[pos + 1]))) {
        const auto next = static_cast<unsigned char>(text[pos + 1]);
        pos += 2;
        return entries_[kFirstPairSlot +
                        ((lead - kFirstPairLead) << 6 | (next & kContinuationPayload))];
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
    if ((entry.steps & kLongMark) == 0) [[likely]] {
        const RunState step = entry.steps >> shiftOf(cursor.run);
        std::memcpy(cursor.at, entry.bytes, kShortSize);
        cursor.at += (step >> kSizeShift) & 0xFF;
        cursor.run = step;
        return;
    }
    std::uint32_t index = 0;
    std::memcpy(&index, entry.bytes, sizeof index);
    cursor.close();
    cursor.run = writeLong(long_[index], cursor.run, cursor.out);
    cursor.open(cursor.roomSize);
}

// The loop of write(): `step` writes the characters a step covers (see stepSlots) and returns
// how many bytes they cover; the others are written one at a time. Inlined into each caller, so
// that the step is compiled for the processor its caller is compiled for.
template <std::size_t kSize, class Step>
[[gnu::always_inline]] inline void EntryTable::writeBySteps(std::string_view text, ChunkWriter& out,
                                                            const Step& step) const {
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    Cursor cursor{out};
    Entry uncoded;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t blockEnd = std::min(text.size(), pos + kBlockSize);
        // Each character writes at most kShortSize bytes, plus one step of scratch, which a
        // whole step of entries of long_ fills before it is undone.
        cursor.open((blockEnd - pos + kBlockOverrun) * kShortSize + kLetterStep + 1 +
                    kStep * kLongSize);
        while (pos < blockEnd) {
            // A step reads the byte before its bytes and the one after.
            if (pos > 0 && text.size() - pos > kSize) {
                const std::size_t read = step(bytes + pos, cursor);
                // Not pos += read: the next step's bytes are known before this one ends.
                if (read == kSize) {
                    pos += kSize;
                    continue;
                }
                pos += read;
            } else if (pos > 0 && isPairLead(bytes[pos - 1]) && isContinuationByte(bytes[pos])) {
                ++pos; // the second byte of a sequence the last step wrote
                continue;
            }
            emit(entryAt(text, pos, uncoded), cursor);
        }
        cursor.close();
    }
}

void EntryTable::write(std::string_view text, ChunkWriter& out) const {
#if defined(TALVIRANCE_LETTER_STEPS)
    if (letterMap_)
        return writeByLetters(text, out);
#endif
#if defined(TALVIRANCE_FRAGMENT_STEPS)
    if (fragments_)
        return writeByFragments(text, out);
#endif
    writeBySteps<kStep>(
        text, out, [this](const unsigned char* p, Cursor& cursor) { return writeStep(p, cursor); });
}

// A step of any characters: returns the bytes it covers.
inline std::size_t EntryTable::writeStep(const unsigned char* p, Cursor& cursor) const {
    // One step for all, ASCII or not: a branch between two kinds of steps would be
    // mispredicted about every other step of French text.
    StepSlots offsets;
    const std::size_t read = stepSlots(p, offsets, kEntryShift);
    if (read == kStep && writeWholeStep(cursor, offsets))
        return kStep;
    for (std::size_t i = 0; i < read; ++i)
        emit(entries_[offsets[i] >> kEntryShift], cursor);
    return read;
}

#if defined(TALVIRANCE_FRAGMENT_STEPS)

TALVIRANCE_AVX512_VBMI void EntryTable::writeByFragments(std::string_view text,
                                                         ChunkWriter& out) const {
    static_assert(FragmentSteps::kSize == kStep && FragmentSteps::kScratch <= kStep * kShortSize);
    writeBySteps<kStep>(text, out,
                        [this](const unsigned char* p, Cursor& cursor) TALVIRANCE_AVX512_VBMI {
                            auto run = static_cast<unsigned>(shiftOf(cursor.run) / kStepBits);
                            if (!fragments_->write(p, cursor.at, run))
                                return writeStep(p, cursor);
                            cursor.run = RunState{kStepBits * run};
                            return kStep;
                        });
}

#endif

// Writes the entries of a whole step, the most common, without a test per character, or
// nothing and false when one of them is of long_, which the careful loop then writes. The
// cursor is kept in locals: stores through char* would make the compiler reload it after
// each copy.
inline bool EntryTable::writeWholeStep(Cursor& cursor, const StepSlots& offsets) const {
    const auto* const table = reinterpret_cast<const char*>(entries_.data());
    char* at = cursor.at;
    RunState run = cursor.run;
    for (const std::uint16_t offset : offsets) {
        Entry entry;
        std::memcpy(&entry, table + offset, sizeof entry);
        run = entry.steps >> shiftOf(run);
        std::memcpy(at, entry.bytes, kShortSize);
        at += (run >> kSizeShift) & 0xFF;
    }
    // An entry of long_ claims kLongSize bytes, more than a whole step of others writes.
    if (static_cast<std::size_t>(at - cursor.at) > kStep * kShortSize)
        return false;
    cursor.at = at;
    cursor.run = run;
    return true;
}

#if defined(TALVIRANCE_LETTER_STEPS)

std::optional<LetterStepMap> EntryTable::makeLetterMap() const {
    if (separators_ != Separators::Kept)
        return std::nullopt;
    const auto bytesOf = [this](const Entry& entry) {
        if ((entry.steps & kLongMark) != 0) {
            std::uint32_t index = 0;
            std::memcpy(&index, entry.bytes, sizeof index);
            return std::string_view(long_[index]);
        }
        // Separators kept: the same size after any run.
        return std::string_view(entry.bytes, (entry.steps >> kSizeShift) & 0xFF);
    };
    std::array<char, 128> ascii{};
    for (std::size_t code = 0; code < ascii.size(); ++code) {
        const std::string_view bytes = bytesOf(entries_[code]);
        if (bytes.size() != 1)
            return std::nullopt;
        ascii[code] = bytes.front();
    }
    std::array<std::string_view, kPairSlots> pairs;
    for (std::size_t slot = 0; slot < kPairSlots; ++slot)
        pairs[slot] = bytesOf(entries_[kFirstPairSlot + slot]);
    return LetterStepMap::make(ascii, pairs);
}

TALVIRANCE_AVX2 void EntryTable::writeByLetters(std::string_view text, ChunkWriter& out) const {
    writeBySteps<LetterStepMap::kSize>(
        text, out, [this](const unsigned char* p, Cursor& cursor) TALVIRANCE_AVX2 {
            const LetterStepMap::Step step = letterMap_->map(p, cursor.at);
            cursor.at += step.written;
            return step.read;
        });
}

#endif

EntryTable::RunState EntryTable::writeLong(std::string_view text, RunState run,
                                           ChunkWriter& out) const {
    if (separators_ == Separators::Kept) {
        out.append(text);
        return run;
    }
    std::size_t length = shiftOf(run) / kStepBits;
    for (const char c : text) {
        if (c != '\\') {
            length = 0;
            out.put(c);
        } else if (length < kMaxRun) {
            ++length;
            out.put(c);
        }
    }
    return RunState{kStepBits * length};
}

} // namespace talvirance
