#pragma once

// The loop that the Morse, binary, numbers, shift, reversed-alphabet and accent conversions
// share: each character of a text is replaced by the entry of its Windows-1252 code. The
// entries are worked out once per conversion, so that writing a character costs one look-up
// and one short copy.

#include "engine/coding/fragmentsteps.h"
#include "engine/coding/textsteps.h"
#include "engine/text/output.h"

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

    // What lies between two characters: sixteen times the length of the run of backslashes
    // that ends the written text (0 to 3), in its low six bits, ready to shift Entry::steps by;
    // the bits above are left over from Entry::steps and mean nothing but kLongMark.
    using RunState = std::uint64_t;

    struct Entry {
        // The bytes written, or for an entry too long or too odd for the fast copy, its index
        // in long_.
        char bytes[kShortSize] = {};
        // What writing the entry after a run of r backslashes does, in its 16 bits from 16 r
        // on: the run after, as a RunState (bits 4 and 5), so that shifting by the run before
        // gives the next one at once, and the number of bytes written (its byte from bit
        // kSizeShift).
        // Tables instead of tests, because whether a character is a separator is too irregular
        // for a guess.
        std::uint64_t steps = 0;
    };
    static constexpr unsigned kSizeShift = 8;
    // Set in each step of an entry of long_, which writes nothing and keeps the run, though
    // its size is kLongSize: a whole step of other entries never writes as much.
    static constexpr RunState kLongMark = 0x80;
    static constexpr std::size_t kLongSize = 0xFF;
    // log2 of sizeof(Entry), for the offsets of stepSlots().
    static constexpr unsigned kEntryShift = 4;
    static_assert(sizeof(Entry) == std::size_t{1} << kEntryShift);

    struct Cursor;

    bool makeShort(std::string_view text, Entry& entry) const;
    void makeUncoded(std::string_view bytes, Entry& entry) const;
    void storeEntry(std::string text, Entry& entry);
    const Entry& entryAt(std::string_view text, std::size_t& pos, Entry& uncoded) const;
    const Entry& otherEntryAt(std::string_view text, std::size_t& pos, Entry& uncoded) const;
    void emit(const Entry& entry, Cursor& cursor) const;
    bool writeWholeStep(Cursor& cursor, const StepSlots& offsets) const;
    std::size_t writeStep(const unsigned char* p, Cursor& cursor) const;
    RunState writeLong(std::string_view text, RunState run, ChunkWriter& out) const;
    template <std::size_t kSize, class Step>
    void writeBySteps(std::string_view text, ChunkWriter& out, const Step& step) const;
#if defined(TALVIRANCE_LETTER_STEPS)
    std::optional<LetterStepMap> makeLetterMap() const;
    void writeByLetters(std::string_view text, ChunkWriter& out) const;
#endif
#if defined(TALVIRANCE_FRAGMENT_STEPS)
    void writeByFragments(std::string_view text, ChunkWriter& out) const;
#endif

    // The 256 codes, then the two-byte sequences looked up without decoding (see kSlots).
    std::array<Entry, kSlots> entries_;
    std::vector<std::string> long_;
#if defined(TALVIRANCE_LETTER_STEPS)
    // When every ASCII entry is one byte and separators are kept, the letters are written
    // through this map, many at a time.
    std::optional<LetterStepMap> letterMap_;
#endif
#if defined(TALVIRANCE_FRAGMENT_STEPS)
    // When separators are collapsed and the entries of ASCII and of the accented letters are
    // short, the steps that hold only those are written through this.
    std::optional<FragmentSteps> fragments_;
#endif
    Uncoded uncoded_;
    Separators separators_;
};

} // namespace talvirance
