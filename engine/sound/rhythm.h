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

struct Step {
    Element element;
    // The group of signs the step belongs to (its first byte in the code and its length); a
    // gap after a letter belongs to that letter.
    std::uint32_t groupOffset;
    std::uint32_t groupLength;
    // Units before the step, at the character speed and in gap units.
    std::uint64_t charUnitsBefore;
    std::uint64_t gapUnitsBefore;
};

struct Rhythm {
    std::vector<Step> steps;
    std::uint64_t charUnits = 0; // the whole code's units at the character speed
    std::uint64_t gapUnits = 0;  // and in gap units
    std::size_t skipped = 0; // characters (not bytes) neither a sign of the look nor a separator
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
