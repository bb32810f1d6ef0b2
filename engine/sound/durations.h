#pragma once

#include "engine/sound/envelope.h"

#include <cstddef>
#include <string>
#include <vector>

namespace talvirance {

// A sign gap lasts one unit and a letter gap three: the boundary between them, in units.
inline constexpr double kLetterGapOverUnit = 2.0;

struct MorseOfRuns {
    std::string morse;          // "." and "-", the program's backslashes between letters
    double unitSeconds = 0;     // the unit heard, the median over the recording
    double fastUnitSeconds = 0; // the unit of the fastest fifth of the marks
    std::size_t sureMarks = 0;  // marks that stood clearly above the noise
    // The unknown groups "?" written for stretches of Morse too weak to read, one for each
    // letter that a stretch could hold.
    std::size_t unheardGroups = 0;
    // Each word or sentence gap of `morse`: the offset of its first backslash there, and the
    // middle of its silence, in seconds from the recording's start.
    struct WordGap {
        std::size_t offset;
        double seconds;
    };
    std::vector<WordGap> wordGaps;
};

// The Morse code of a recording's marks and silences, its speed unknown and free to drift:
// runs shorter than `shortestRunSeconds` are noise and join their neighbours, and so are marks
// far below the strongest and those that noise could have made away from sure ones; each mark
// is a
// ti or a ta by the two lengths of the marks around it, each silence the gap of a sign, a
// letter, a word or a sentence by the unit there and by the letter gaps around it, so that
// stretched (Farnsworth) gaps read as well. Where no mark is sure of its letter for a while
// but the tone's `presence` says that Morse went on there, the stretch is unknown groups.
// Gaps from `letterGapOverUnit` units on end a letter: in heavy noise a gap inside a letter is
// stretched and one between letters shortened, and readings with the boundary moved each way
// let the words choose.
MorseOfRuns morseOfRuns(const std::vector<Run>& runs, double shortestRunSeconds,
                        const Presence& presence, double letterGapOverUnit = kLetterGapOverUnit);

} // namespace talvirance
