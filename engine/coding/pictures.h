#pragma once

// The three picture codes of the game sheet: pigpen, flag semaphore and Braille. They are
// drawn, not written, but what they do with each character of a message is text work, kept
// here so that the sheet, talvirance-cli and the loss report share one rule:
// - pigpen and semaphore draw the capitals A-Z (semaphore the digits too, after its numeral
//   sign); a lower-case letter is drawn as its capital, an accented letter as its plain
//   letter (Œ, Æ and Ÿ as OE, AE and Y). Spaces, apostrophes, tabs and non-breaking spaces
//   become word gaps; ".", "!", "?", ":", ";" and line breaks sentence gaps. Everything else
//   is left out.
// - Braille keeps what French Braille writes: letters with their case, the accented letters
//   of French, digits, , ; : . ? ! ' - ( ) and ", spaces and line breaks. Other accented
//   letters lose their accent (Æ gives AE, ÿ y), « and » become ", a tab or a non-breaking
//   space a space; everything else is left out.
// Every code first composes a letter and its combining accent and trims the spaces at both
// ends, as the five text codes do.

#include "engine/coding/braille.h"
#include "engine/coding/codetables.h"
#include "engine/text/utf8.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talvirance {

enum class PictureCode { Parc, Semaphore, Braille };

// What a picture code does with one character, for the loss report.
enum class PictureEffect {
    Kept,
    Vanished,
    AccentFolded, // drawn as its plain letter(s)
    UpperCased,   // a-z, drawn as capitals (pigpen, semaphore)
    WordBreak,    // a sign or blank drawn as a word gap
    SentenceEnd,  // "!", "?", ":", ";" drawn as a sentence gap
    LineBreak,    // a line break drawn as a sentence gap
    SignChanged,  // « and » written " (Braille)
};

// A character of the message (its Windows-1252 code, or kNoCode) and what the code makes of
// it: `to` in the code's own alphabet, as pictureText() writes it; empty when it vanishes.
struct PictureRule {
    PictureEffect effect;
    std::string to;
};
PictureRule pictureRule(const CodeTables& tables, PictureCode code, int charCode);

// Calls f(TextChar, PictureRule) for each character of `message` as the code reads it:
// composed, trimmed, a carriage return before a line feed being part of its line break (Kept,
// and kept only by Braille). Returns how many spaces were trimmed at both ends.
std::size_t forEachPictureChar(const CodeTables& tables, PictureCode code, std::string_view message,
                               const std::function<void(const TextChar&, const PictureRule&)>& f);

// The message as the code reads it: composed, trimmed, each character replaced by its rule's
// `to`; a carriage return before a line feed is part of its line break. For pigpen and
// semaphore the text holds only A-Z, 0-9 (semaphore), " " for a word gap and "." for a
// sentence gap, each run of gaps written as one, the widest (" " or ". ", "." at the end, none
// at the start); for Braille, only characters that have a cell, spaces and line breaks (CR LF
// or LF, as in the message). This is what the leader's sheet shows and what `debraille` gives
// back.
std::string pictureText(const CodeTables& tables, PictureCode code, std::string_view message);

enum class SignKind : std::uint8_t { Symbol, WordGap, SentenceGap, LineBreak };

// Semaphore's numeral sign, which starts digits, and its letters sign (the J), which ends them.
inline constexpr std::uint8_t kSemaphoreNumeralSign = '#';
inline constexpr std::uint8_t kSemaphoreLettersSign = '@';

// One sign the sheet draws.
struct PictureSign {
    SignKind kind = SignKind::Symbol;
    // A Symbol's letter or digit ('A'-'Z', '0'-'9') or semaphore sign (pigpen, semaphore), or
    // its Braille dots. A LineBreak's 1 when the message had CR LF, 0 for LF.
    std::uint8_t value = 0;
    // Whether the symbol stands for a letter or digit of the message, with a box under it on
    // the sheet, rather than for a sign before one (numeral, letters, capital, number signs)
    // or for punctuation.
    bool boxed = false;

    bool operator==(const PictureSign&) const = default;
};

// The signs of a pictureText() text. Pigpen and semaphore make a run of gaps one gap, the
// widest; semaphore puts its numeral sign before the first digit after letters and its
// letters sign before the first letter after digits, across gaps. Braille puts the capital
// sign before a capital, twice before a word of two or more letters all in capitals, the
// number sign before the first digit of a number; each space is a blank (a WordGap).
std::vector<PictureSign> pictureSigns(PictureCode code, std::string_view text);

// The Braille signs as Unicode patterns (U+2800 block): a blank is a space, a line break as
// the message had it, so that the text wraps and copies into a chat.
std::string brailleText(const std::vector<PictureSign>& signs);

// A text of Braille patterns read back, as `debraille` writes it.
struct BrailleReading {
    std::string text;
    // Cells that stand for nothing here (an eight-dot pattern, a capital sign before no
    // letter...): left in the text as they were.
    std::size_t unknownCells = 0;
};
// Blanks (U+2800) and spaces read as spaces, line breaks pass, any other character passes
// unchanged. A run of digits ends at the first cell that is no digit, so that â ê î ô û ë ï ü
// and œ, whose cells are those of digits, read as digits straight after one.
BrailleReading readBraille(std::string_view patterns);

} // namespace talvirance
