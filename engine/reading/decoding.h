#pragma once

// Reading Morse and binary codes back into text: the inverse of the pipelines of codes 0 and
// 4, for each look their panels offer, and an automatic choice of the look.

#include "engine/coding/codetables.h"
#include "engine/coding/pipelines.h"
#include "engine/reading/groups.h"
#include "engine/reading/twosigngroups.h"
#include "engine/reading/twosignreader.h"
#include "engine/reading/writtenforms.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace talvirance {

// The text of a Morse code written with the look `look` (the options of the Morse panel), in
// the layout readGroups() reads: letters and digits in upper case, words and sentences as the
// separators say, unknown groups between brackets. The groups are those that ValiderMorse
// writes with the same options, so decoding its code gives the message back up to case,
// accents and the characters the code drops; and, as other tools write them, the groups of
// International Morse code for . , ? ' ! / ( ) & : ; = + - _ " @ and É, the letters À È Ç Ñ
// Ä Ö Ü and CH of common tables, and the end-of-work signal ...-.-, which ends the message
// (the groups after it are not read). A code written otherwise than the program writes it is
// rewritten first (writtenforms.h), its guesses in the result; offsets are those of `code`.
DecodeResult DecodeMorse(const CodeTables& tables, std::string_view code, const MorseOptions& look);

// The same for the binary code of ValiderBinaire with the options `look` (letters only).
DecodeResult DecodeBinaire(const CodeTables& tables, std::string_view code,
                           const BinaireOptions& look);

struct MorseAutoResult {
    DecodeResult decoded;
    MorseOptions look; // the look chosen
};

struct BinaireAutoResult {
    DecodeResult decoded;
    BinaireOptions look; // the look chosen
};

// Longest part of a code whose readings the automatic choice scores, plenty to tell French
// from the other readings.
inline constexpr std::size_t kAutoScoredBytes = 64 * 1024;

// How much of a code may settle its look on its own (AutoLook::settle): plenty for a code
// written in one look, and the most a reading by pipe holds before it knows the look.
inline constexpr std::size_t kSureLookBytes = 8 << 20;

// The code read with the look of its four that has the fewest unknown groups in the whole
// code, then the most French reading (frenchScore) of its first kAutoScoredBytes bytes, cut
// after a separator (leadingGroups), then the first in the order: no option, signs exchanged,
// other look, both. But when the look that this rule chooses on the first kSureLookBytes of
// the code, cut after a separator and read as written forms are (rewritten), reads them without
// unknown groups, that look is chosen, and the rest of the code is
// not counted (on a shorter code it is the same rule). Takes about the time of one reading,
// and the memory of its text; twice that when the counts of the whole code choose another look
// than those of its start.
MorseAutoResult DecodeMorseAuto(const CodeTables& tables, std::string_view code);
BinaireAutoResult DecodeBinaireAuto(const CodeTables& tables, std::string_view code);

// The same choice of look, for codes too large to hold their text: the start is scored at
// once, then the parts of the code are counted, on any threads, and their counts added in
// order. Options is MorseOptions or BinaireOptions.
template <class Options> class AutoLook {
public:
    // `code` is the whole code, of which the start is read in the four looks.
    AutoLook(const CodeTables& tables, std::string_view code);
    ~AutoLook();
    AutoLook(const AutoLook&) = delete;
    AutoLook& operator=(const AutoLook&) = delete;

    // How the code is written, as its start tells (writtenforms.h): parts are counted
    // rewritten when they need it, and ASCII bytes are read with no option. Spoken Morse
    // counts right only whole, a letter's syllables falling in two parts, and is never read
    // with the signs exchanged: its syllables say which is the dot.
    WrittenForm form() const;

    // The look the start alone would choose, and its groups.
    Options likely() const;
    const TwoSignGroups& likelyGroups() const;

    // The counts of `part`, a part of the code cut before a group (lastGroupStart); parts are
    // added in the order of the code, each once.
    LookCounts countsOf(std::string_view part) const;
    void add(const LookCounts& partCounts);
    // A LookCounts in the looks of this choice, for a reading that counts on the way.
    LookCounts emptyCounts() const;

    // The part of `code` whose counts may settle the choice: its first kSureLookBytes, cut after
    // a separator; the whole of a code no longer.
    static std::string_view sureStretch(std::string_view code);
    // Settles the choice on `stretchCounts`, the counts of sureStretch() of the code as
    // countsOf() counts it (rewritten when the code is), when the look they choose as chosen()
    // would (never the exchanged signs of spoken Morse) has no unknown group there, or the
    // code is ASCII bytes: chosen() is that look from then on, whatever is added. Says whether
    // it did.
    bool settle(const LookCounts& stretchCounts);

    // The look chosen on the counts of the parts added, unless settled, and its groups; whether
    // it is the look of the start.
    Options chosen() const;
    const TwoSignGroups& chosenGroups() const;
    bool likelyChosen() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

extern template class AutoLook<MorseOptions>;
extern template class AutoLook<BinaireOptions>;

} // namespace talvirance
