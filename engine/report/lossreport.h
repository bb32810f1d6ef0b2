#pragma once

// What a code dropped or changed in a message: the report behind "Ce que le code a changé..."
// and the command-line option --rapport.

#include "engine/coding/codetables.h"
#include "engine/coding/pipelines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvirance {

// A character of the message (UTF-8, or one byte that is not valid UTF-8) and how often.
struct CharCount {
    std::string character;
    std::size_t count;

    bool operator==(const CharCount&) const = default;
};

// A character of the message, what the code wrote for it, and how often.
struct CharChange {
    std::string from;
    std::string to;
    std::size_t count;

    bool operator==(const CharChange&) const = default;
};

// Each list is in the order in which its characters first appear in the message.
struct LossReport {
    // The pipeline's refusal; when set, nothing was coded and nothing else is filled.
    std::optional<Refusal> refusal;
    // Characters that left nothing in the code, the spaces trimmed at both ends included.
    std::vector<CharCount> vanished;
    // Accented letters coded as their plain letter.
    std::vector<CharChange> accentsFolded;
    // Letters a-z coded as capitals (Morse, binary) or as numbers, which keep no case.
    std::size_t upperCased = 0;
    // Digits of a numbers code and the letter each became.
    std::vector<CharChange> digitsToLetters;
    // Line breaks (CR LF, or a lone LF) coded as sentence ends.
    std::size_t lineBreaks = 0;
    // "!", "?", ":" and ";" coded as sentence ends, read back as ".".
    std::vector<CharCount> sentenceEnds;
    // Apostrophes and backspaces coded as word ends, read back as " ".
    std::vector<CharCount> wordBreaks;
    // Signs written as another (« and » as " in Braille).
    std::vector<CharChange> signsChanged;

    // Whether the code dropped and changed nothing (and did not refuse).
    bool empty() const;
};

// What coding `message` with `options` (through the same pipeline as "Valider >>") drops or
// changes. Linear in the size of the message.
LossReport reportLosses(const CodeTables& tables, const CodeOptions& options,
                        std::string_view message);

// Adds to `report` the report of the text that follows its message, so that a message coded
// piece by piece gets the report of the whole. The pieces must be cut as lastCodingCut cuts.
void addLaterReport(LossReport& report, const LossReport& later);

// The report as French text, one line per kind of change, each ending with a line feed:
// "Caractères disparus : 3 × «,», 1 × «(»", each character between the guillemets wrapped in a
// first-strong isolate (U+2068 ... U+2069) so that right-to-left letters do not reorder the
// list. Characters that do not show are named ("espace", "tabulation", "octet invalide 0xFF").
std::string lossReportText(const LossReport& report);

} // namespace talvirance
