#pragma once

// The rhythm of a Morse code as the program writes it: the marks and silences that sound and
// light send for it, and how long each lasts at a chosen speed.

#include "engine/coding/codetables.h"
#include "engine/coding/pipelines.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvirance {

// Speeds in words per minute, by the PARIS standard: one unit lasts 1.2 / wpm seconds.
inline constexpr int kMinWordsPerMinute = 5;
inline constexpr int kMaxWordsPerMinute = 40;
inline constexpr int kDefaultWordsPerMinute = 15;

// Lengths in units. A sentence end has no standard length: twice a word's gap is heard as a
// clear pause without sounding like the end of the message.
inline constexpr std::uint32_t kTiUnits = 1;
inline constexpr std::uint32_t kTaUnits = 3;
inline constexpr std::uint32_t kSignGapUnits = 1;
inline constexpr std::uint32_t kLetterGapUnits = 3;
inline constexpr std::uint32_t kWordGapUnits = 7;
inline constexpr std::uint32_t kSentenceGapUnits = 14;

enum class Element : std::uint8_t { Ti, Ta, SignGap, LetterGap, WordGap, SentenceGap };

constexpr bool isMark(Element e) {
    return e == Element::Ti || e == Element::Ta;
}

// Marks and the gaps between the signs of a letter last whole units at the character speed;
// the gaps between letters, words and sentences last whole gap units, which Farnsworth
// spacing stretches.
constexpr bool isSpacing(Element e) {
    return e == Element::LetterGap || e == Element::WordGap || e == Element::SentenceGap;
}

std::uint32_t unitsOf(Element e);

// Units at the character speed and in gap units.
struct Units {
    std::uint64_t charUnits = 0;
    std::uint64_t gapUnits = 0;

    bool operator==(const Units&) const = default;
};

// The group of signs a step belongs to: its first byte in the code and its length.
struct Group {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;

    bool operator==(const Group&) const = default;
};

// The steps of a code, in a few bytes each: a long code has tens of millions. Each step keeps
// its element, each group its place once, and every kBlock-th step the units before it, from
// which those before any other step are added up.
class Rhythm {
public:
    std::size_t size() const { return elements_.size(); }
    bool empty() const { return elements_.empty(); }
    Element element(std::size_t step) const {
        return static_cast<Element>(elements_[step] & kElementBits);
    }
    // A gap after a letter belongs to that letter.
    Group groupOf(std::size_t step) const;
    Units unitsBefore(std::size_t step) const;

    // A step at the end, after charUnits and gapUnits.
    void push(Element e, Group group);
    // The last step made the longer spacing `e`.
    void lengthenLast(Element e);
    void popLast();

    std::uint64_t charUnits = 0; // the whole code's units at the character speed
    std::uint64_t gapUnits = 0;  // and in gap units
    std::size_t skipped = 0; // characters (not bytes) neither a sign of the look nor a separator

private:
    static constexpr std::size_t kBlock = 64;
    static constexpr std::uint8_t kElementBits = 0x7F;
    static constexpr std::uint8_t kNewGroup = 0x80; // the step starts a group of its own
    struct Checkpoint {
        Units before;        // of the block's first step
        std::uint32_t group; // its index in groups_
    };

    std::vector<std::uint8_t> elements_;
    std::vector<Group> groups_;
    std::vector<Checkpoint> checkpoints_;
};

// The sign characters of a look, as ValiderMorse writes them.
struct Signs {
    char ti;
    char ta;
};
Signs signsOf(const CodeTables& tables, const MorseOptions& look);

// The steps of `code`, written with the look `look`. Groups are split by the separators that
// the decoder reads (isGroupSeparator) and each run ends what breakOfRun says; separators at
// the start and end are silences too, so a code that ends a word lasts its whole word. Any
// other character in a group is skipped and counted.
Rhythm rhythmOf(const CodeTables& tables, std::string_view code, const MorseOptions& look);

// The same rhythm, of a code handed over in pieces of any size, for a code too large to hold
// whole or to hold the steps of: the steps that nothing later can change are taken as they
// come.
class RhythmStream {
public:
    RhythmStream(const CodeTables& tables, const MorseOptions& look);

    // Reads the next bytes of the code; a group or a run that they may end is held back.
    void add(std::string_view code);
    // Reads what is held back: the code ends there.
    void finish();

    // The steps that are final and not taken yet, with the units and the characters skipped
    // from the code's start to the end of the last of them (to the code's end once finished):
    // a ToneGenerator on it, sought to its first step, sounds these steps as it sounds them in
    // the whole rhythm.
    Rhythm take();

private:
    void read(std::string_view part);

    Signs signs_;
    Rhythm rhythm_; // the steps not taken; the units and the skipped characters of all
    std::string held_;
    std::uint64_t readBytes_ = 0; // the bytes of the code before held_
    std::uint32_t lastOffset_ = 0;
    std::uint32_t lastLength_ = 0;
    bool finished_ = false;
};

// Lengths in seconds of one unit at the character speed and one gap unit.
struct Cadence {
    double unitSeconds;
    double gapUnitSeconds;

    double secondsBefore(std::uint64_t charUnits, std::uint64_t gapUnits) const {
        return static_cast<double>(charUnits) * unitSeconds +
               static_cast<double>(gapUnits) * gapUnitSeconds;
    }
};

// Characters at `wordsPerMinute`; with `farnsworthWpm` below it, the gaps between letters and
// words stretched so that the whole reads at that effective speed (the ARRL formula: the 19
// gap units of PARIS share (60 c - 37.2 s) / (s c) seconds). A Farnsworth speed of 0 or not
// below the character speed leaves the gaps at the character speed. Speeds are clamped to
// kMinWordsPerMinute..kMaxWordsPerMinute.
Cadence cadenceOf(int wordsPerMinute, int farnsworthWpm = 0);

} // namespace talvirance
