#pragma once

// The codes written out again as plain tables and loops, apart from the engine's own tables:
// what the fuzzing targets check the engine against. A wrong group, number, fold or key in the
// engine then shows as a difference, which checking the engine against itself cannot find.
// Only the splitting of text into characters and the reading of numbers are the engine's.

#include "engine/text/utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvirance::model {

constexpr std::array<std::string_view, 26> kMorseLetters = {
    ".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
    ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
    "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
constexpr std::array<std::string_view, 10> kMorseDigits = {
    "-----", ".----", "..---", "...--", "....-", ".....", "-....", "--...", "---..", "----."};
constexpr std::array<std::string_view, 26> kBinaryLetters = {
    "1",     "10",    "11",    "100",   "101",   "110",   "111",   "1000",  "1001",
    "1010",  "1011",  "1100",  "1101",  "1110",  "1111",  "10000", "10001", "10010",
    "10011", "10100", "10101", "10110", "10111", "11000", "11001", "11010"};
constexpr std::array<std::string_view, 26> kNumberLetters = {
    "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13",
    "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26"};
// The letter a digit becomes in the numbers code, from 0 to 9.
constexpr std::string_view kDigitLetters = "JABCDEFGHI";

// The 52 accented letters that fold to a plain letter, by the letter they fold to.
struct FoldGroup {
    std::string_view accented; // UTF-8, two bytes each
    char plain;
};
constexpr std::array<FoldGroup, 16> kFoldGroups = {{{"ÀÁÂÃÄÅ", 'A'},
                                                    {"Ç", 'C'},
                                                    {"ÈÉÊË", 'E'},
                                                    {"ÌÍÎÏ", 'I'},
                                                    {"Ñ", 'N'},
                                                    {"ÒÓÔÕÖ", 'O'},
                                                    {"ÙÚÛÜ", 'U'},
                                                    {"Ý", 'Y'},
                                                    {"àáâãäå", 'a'},
                                                    {"ç", 'c'},
                                                    {"èéêë", 'e'},
                                                    {"ìíîï", 'i'},
                                                    {"ñ", 'n'},
                                                    {"òóôõö", 'o'},
                                                    {"ùúûü", 'u'},
                                                    {"ý", 'y'}}};

// The plain letter of an accented one, in its case.
inline std::optional<char> foldOf(std::string_view character) {
    if (character.size() != 2)
        return std::nullopt;
    for (const FoldGroup& group : kFoldGroups)
        for (std::size_t i = 0; i < group.accented.size(); i += 2)
            if (group.accented.substr(i, 2) == character)
                return group.plain;
    return std::nullopt;
}

inline bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
inline bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline char upper(char c) {
    return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

// The backslashes a separator writes in the Morse, binary and numbers codes, 0 for others.
inline std::size_t separatorBackslashes(char c) {
    switch (c) {
    case '\b':
    case ' ':
    case '\'':
        return 1;
    case '\n':
    case '!':
    case '.':
    case ':':
    case ';':
    case '?':
        return 2;
    default:
        return 0;
    }
}

inline std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == text.npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

// Every run of four or more backslashes cut to three.
inline std::string collapsed(std::string_view text) {
    std::string out;
    std::size_t run = 0;
    for (const char c : text) {
        run = c == '\\' ? run + 1 : 0;
        if (run <= 3)
            out += c;
    }
    return out;
}

// Calls `visit(bytes)` for each character of the trimmed `text`, as the engine splits it.
template <class Visit> void forEachTrimmed(std::string_view text, Visit visit) {
    const std::string kept = trimmed(text);
    forEachChar(kept, [&](const TextChar& c) { visit(c.bytes); });
}

enum class TwoSignCode { Morse, Binary };

// The Morse or binary code of a composed message, in dots and dashes or zeros and ones,
// before any change of look.
inline std::string twoSignCode(std::string_view message, TwoSignCode code) {
    std::string out;
    forEachTrimmed(message, [&](std::string_view bytes) {
        char c = bytes.size() == 1 ? bytes[0] : foldOf(bytes).value_or('\0');
        c = upper(c);
        if (isUpper(c))
            out.append(code == TwoSignCode::Morse ? kMorseLetters[c - 'A']
                                                  : kBinaryLetters[c - 'A'])
                .append("\\");
        else if (isDigit(c) && code == TwoSignCode::Morse)
            out.append(kMorseDigits[c - '0']).append("\\");
        else
            out.append(separatorBackslashes(c), '\\');
    });
    return collapsed(out);
}

// Letters shifted by `shift` places, in their case; every other byte unchanged.
inline std::string shifted(std::string_view text, int shift) {
    const int d = ((shift % 26) + 26) % 26;
    std::string out(text);
    for (char& c : out)
        if (isUpper(c) || isLower(c)) {
            const char a = isUpper(c) ? 'A' : 'a';
            c = static_cast<char>(a + (c - a + d) % 26);
        }
    return out;
}

// The shift code of a composed message with a readable shift, with or without numbers.
inline std::string shiftCode(std::string_view message, int shift, bool numbers) {
    std::string folded;
    forEachTrimmed(message, [&](std::string_view bytes) {
        if (const auto plain = foldOf(bytes))
            folded += *plain;
        else
            folded.append(bytes);
    });
    const std::string moved = shifted(folded, shift);
    if (!numbers)
        return moved;
    std::string written;
    forEachTrimmed(moved, [&](std::string_view bytes) {
        const char c = bytes.size() == 1 ? upper(bytes[0]) : '\0';
        if (isUpper(c))
            written.append(kNumberLetters[c - 'A']).append("\\");
        else if (isDigit(c))
            written.append(1, kDigitLetters[c - '0']).append("\\");
        else
            written.append(separatorBackslashes(c), '\\');
    });
    return shifted(collapsed(written), shift);
}

// The codes whose loss report the model tells: Morse and binary (binary when the message
// holds no digit), the shift code with numbers, and the codes that only fold accents (the
// shift without numbers and the reversed alphabet).
enum class ReportedCode { TwoSign, Numbers, FoldOnly };

// What the loss report of a code says, counted character by character.
struct CodeReport {
    std::vector<std::pair<std::string, std::size_t>> vanished;
    std::vector<std::pair<std::string, std::size_t>> folded; // the letter and what was coded
    std::size_t upperCased = 0;
    std::vector<std::pair<std::string, std::size_t>> digitsToLetters; // the digit, its letter
    std::size_t lineBreaks = 0;
    std::vector<std::pair<std::string, std::size_t>> sentenceEnds;
    std::vector<std::pair<std::string, std::size_t>> wordBreaks;
};

inline void tally(std::vector<std::pair<std::string, std::size_t>>& list, std::string_view c,
                  std::size_t times = 1) {
    if (times == 0)
        return;
    for (auto& [character, count] : list)
        if (character == c) {
            count += times;
            return;
        }
    list.emplace_back(std::string(c), times);
}

// The report of `code` on a composed message; `shift`, of the numbers code, moves the letters
// its digits become.
inline CodeReport codeReport(std::string_view message, ReportedCode code, int shift = 0) {
    CodeReport report;
    const std::size_t first = message.find_first_not_of(' ');
    const std::size_t leading = first == message.npos ? message.size() : first;
    const std::size_t trailing =
        first == message.npos ? 0 : message.size() - 1 - message.find_last_not_of(' ');
    tally(report.vanished, " ", leading);
    std::vector<std::string> characters;
    forEachTrimmed(message, [&](std::string_view bytes) { characters.emplace_back(bytes); });
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string& bytes = characters[i];
        const char c = bytes.size() == 1 ? bytes[0] : '\0';
        // Morse and binary code the capital of a folded letter, the other codes its own case.
        if (const auto plain = foldOf(bytes))
            tally(report.folded, bytes + (code == ReportedCode::TwoSign ? upper(*plain) : *plain));
        else if (code == ReportedCode::FoldOnly)
            continue;
        else if (isLower(c))
            ++report.upperCased;
        else if (isDigit(c) && code == ReportedCode::Numbers)
            tally(report.digitsToLetters, bytes + shifted(kDigitLetters.substr(c - '0', 1), shift));
        else if (c == '\n')
            ++report.lineBreaks;
        else if (c == '\r' && i + 1 < characters.size() && characters[i + 1] == "\n")
            continue; // part of the line break that follows
        else if (c == '\b' || c == '\'')
            tally(report.wordBreaks, bytes);
        else if (c == '!' || c == '?' || c == ':' || c == ';')
            tally(report.sentenceEnds, bytes);
        else if (!isUpper(c) && !isDigit(c) && c != ' ' && c != '.')
            tally(report.vanished, bytes);
    }
    tally(report.vanished, " ", trailing);
    return report;
}

// The value of one side of a key: `number` is the side read as a number, when it is one
// (nothing when it is too large); otherwise the rank of its first letter.
inline std::optional<int> keySide(std::string_view text, bool isNumber,
                                  std::optional<std::int32_t> number) {
    if (isNumber)
        return number ? std::optional<int>(static_cast<int>(*number % 26)) : std::nullopt;
    const std::string side = trimmed(text);
    if (side.empty())
        return std::nullopt;
    const char c = upper(side[0]);
    return isUpper(c) ? std::optional<int>(c - 'A' + 1) : std::nullopt;
}

} // namespace talvirance::model
