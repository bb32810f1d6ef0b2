#pragma once

// Morse and binary as people write them, rewritten into the signs and separators the readers
// know: typographic look-alikes of the dot, the dash and the space, invisible characters,
// quotes around the code, spoken syllables (ti, ta, dit, dah...), zero-padded binary ranks.
// The program's own codes are left as they are, at the cost of one look at their bytes.

#include "engine/reading/groups.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talvirance {

// How binary digits are grouped: the program's own groups, bytes of ASCII text (7 or 8
// digits), or ranks padded with zeros to 5 digits.
enum class BinaryForm { Ranks, AsciiBytes, PaddedRanks };

// What the start of a code tells of how it was written; decided once, for the whole code.
struct WrittenForm {
    bool doubledDashes = false; // "–" and "—" stand for "--", as autocorrection writes them
    bool spoken = false;        // syllables: ti, di, dit for the dot; ta, da, dah, daw the dash
    // The syllables of a letter are joined by hyphens or written together ("ti-ta", "tita"),
    // and a blank ends a letter; else one blank separates them ("ti ta").
    bool syllablesJoined = false;
    // When one blank separates them, a run of 2 up to this many blanks between two syllables
    // ends a letter and a longer one a word: the fewest of the start, 2 when it has none.
    std::size_t letterBlanks = 2;
    BinaryForm binary = BinaryForm::Ranks;
};

// Whether `code` holds only the bytes of the program's codes in their looks, . - 0 1 and
// backslashes, and the separators of other tools: nothing then needs rewriting.
bool holdsOnlyOwnSigns(std::string_view code);
// Whether `code` holds only . - 0 1 and backslashes, as the program writes its codes: it then
// holds only its own signs, and no separator that tells a layout.
bool holdsOnlyProgramBytes(std::string_view code);

// The form of a code from `start`, its first groups (leadingGroups); `binaryRanks` when it is
// read as binary with no option or with the automatic look, the only looks whose digits may be
// ASCII bytes or padded ranks.
WrittenForm writtenFormOf(std::string_view start, bool binaryRanks);

// Offsets in a rewritten code back to the code as written.
class OffsetMap {
public:
    // From `rewritten` on, offsets move as they do from `written` on.
    void add(std::size_t rewritten, std::size_t written);
    std::size_t written(std::size_t rewritten) const;
    // Forgets what offsets before `rewritten` need.
    void forgetBefore(std::size_t rewritten);

private:
    std::vector<std::pair<std::size_t, std::size_t>> anchors_;
};

// Rewrites a code handed over part by part, each cut where lastGroupStart() cuts unless last,
// into parts the readers take the same way.
class CodeRewriter {
public:
    // Without `keepOffsets`, writtenOffset() is not asked for, and costs no memory: for
    // counting.
    explicit CodeRewriter(const WrittenForm& form, bool keepOffsets = true)
        : form_(form)
        , keepOffsets_(keepOffsets) {}

    // Rewrites `part`, which follows the parts given before, and returns the rewritten text
    // ready to be read after what was returned before: it ends before a group unless `last`.
    // The view lasts until the next call.
    std::string_view rewrite(std::string_view part, bool last);
    // Rewrites `part`, a part of a code that starts at a group, by itself and whole, for a
    // count: the quotes are dropped only at the code's `start` and `end`. A spoken letter cut
    // between two parts is counted as two groups.
    std::string_view rewriteApart(std::string_view part, bool start, bool end);

    // The offset in the written code of an offset in the rewritten code, both from the start.
    std::size_t writtenOffset(std::size_t rewritten) const;
    // Offsets before `rewritten` will not be asked for again.
    void forgetBefore(std::size_t rewritten);

    // What the rewriting has changed so far.
    const ReadingGuesses& guesses() const { return guesses_; }

private:
    void rewriteCharacters(std::string_view part, bool last);
    void rewriteGroups(std::string_view mapped, std::size_t mappedStart);

    WrittenForm form_;
    bool keepOffsets_;
    ReadingGuesses guesses_;
    bool started_ = false;
    std::size_t writtenDone_ = 0; // bytes of the written code taken
    std::size_t mappedDone_ = 0;  // bytes of characters rewritten
    std::size_t outDone_ = 0;     // bytes rewritten returned or carried
    std::string mapped_;          // the part with its characters rewritten
    std::string out_;             // carried over, then the part rewritten
    std::string ready_;
    OffsetMap mappedToWritten_;
    OffsetMap outToMapped_;
};

// The French sentences that say what a reading guessed, one per guess, without line ends.
std::vector<std::string> guessNotes(const ReadingGuesses& guesses);

} // namespace talvirance
