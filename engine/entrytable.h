#pragma once

// The loop that the Morse, binary, numbers, shift, reversed-alphabet and accent conversions
// share: each character of a text is replaced by the entry of its Windows-1252 code. The
// entries are worked out once per conversion, so that writing a character costs one look-up
// and one short copy.

#include "engine/asciisteps.h"
#include "engine/output.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvirance {

// What becomes of a character without a code (the code page lacks it, or an invalid byte).
enum class Uncoded { Kept, Dropped };

// Whether runs of four or more backslashes in the written text are cut to three, across
// entries: the separators of the Morse, binary and numbers codes.
enum class Separators { Kept, Collapsed };

class EntryTable {
public:
    using EntryOf = std::function<std::string(std::uint8_t code)>;

    EntryTable(const EntryOf& entryOf, Uncoded uncoded, Separators separators);

    // Writes each character of `text` as its entry.
    void write(std::string_view text, ChunkWriter& out) const;

private:
    // Entries up to this size are copied whole, whatever their size, without a loop.
    static constexpr std::size_t kShortSize = 8;

    // What lies between two characters: eight times the length of the run of backslashes
    // that ends the written text (0 to 3), ready to shift Entry::steps by.
    using RunState = std::uint32_t;

    struct Entry {
        char bytes[kShortSize] = {};
        // What writing the entry after a run of r backslashes does, in byte r: the number of
        // bytes written (low four bits) and the run after it (next two bits). A table instead
        // of tests, because whether a character is a separator is too irregular for a guess.
        std::uint32_t steps = 0;
        // For an entry too long or too odd for the fast copy, its index in long_ plus one.
        std::uint32_t longEntry = 0;
    };

    struct Cursor;

    bool makeShort(std::string_view text, Entry& entry) const;
    void makeUncoded(std::string_view bytes, Entry& entry) const;
    void storeEntry(std::string text, Entry& entry);
    const Entry& entryAt(std::string_view text, std::size_t& pos, Entry& uncoded) const;
    const Entry& otherEntryAt(std::string_view text, std::size_t& pos, Entry& uncoded) const;
    void emit(const Entry& entry, Cursor& cursor) const;
    RunState writeLong(std::string_view text, RunState run, ChunkWriter& out) const;

    // The 256 codes, then the two-byte sequences C2 80 to C5 BF, which hold the accented
    // letters and Œ œ, looked up without decoding.
    static constexpr std::size_t kTwoByteSlots = 256;
    static constexpr unsigned kFirstTwoByteLead = 0xC2;
    static constexpr unsigned kTwoByteLeads = 4;
    std::array<Entry, kTwoByteSlots + kTwoByteLeads * 64> entries_;
    std::vector<std::string> long_;
    // When every ASCII entry is one byte and separators are kept, runs of ASCII characters are
    // written through this map, many at a time.
    std::optional<AsciiStepMap> asciiMap_;
    Uncoded uncoded_;
    Separators separators_;
};

} // namespace talvirance
