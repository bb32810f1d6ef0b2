#pragma once

// The codes written out again as plain tables and loops, apart from the engine's own tables:
// what the fuzzing targets check the engine against. A wrong group, number, fold or key in the
// engine then shows as a difference, which checking the engine against itself cannot find.
// Only the splitting of text into characters and the reading of numbers are the engine's.

#include "engine/text/utf8.h"
#include "engine/text/utf8sequence.h"
#include "engine/text/windows1252.h"

#include <algorithm>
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

// Morse and binary as people write them, rewritten into our signs before they are read: each
// rewritten byte with the offset in the written code of the character it comes from.
struct Rewritten {
    std::string text;
    std::vector<std::size_t> origins; // one per byte of text, then one for its end
};

// What a character is read as: nothing when it stays.
inline std::optional<std::string_view> lookAlike(char32_t c, bool doubledDashes) {
    static const std::vector<std::pair<std::u32string_view, std::string_view>> kTable = {
        {U"·•⋅∙・･．․●", "."},
        {U"…", "..."},
        {U"‥", ".."},
        {U"_−‐‑‒―⁃－﹣＿", "-"},
        {U"０", "0"},
        {U"１", "1"},
        {U"／∕⁄", "/"},
        {U"＼", "\\"},
        {U"｜", "|"},
        {U"\u0085\u2028\u2029", "\n"},
        {U"\u00A0\u1680\u202F\u205F\u3000\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008"
         U"\u2009\u200A",
         " "},
        {U"\u00AD\u180E\u200B\u200C\u200D\u200E\u200F\u2060\uFEFF", ""},
    };
    if (c == U'–' || c == U'—')
        return doubledDashes ? "--" : "-";
    for (const auto& [characters, text] : kTable)
        if (characters.find(c) != characters.npos)
            return text;
    return std::nullopt;
}

inline constexpr std::u32string_view kQuotes = U"\"'`«»‹›“”„‟‘’‚‛";

// The characters of `code`, each with its offset and its bytes; a byte that starts none alone.
struct CodeChar {
    std::size_t offset;
    std::string_view bytes;
    char32_t c;
};
inline std::vector<CodeChar> codeChars(std::string_view code) {
    std::vector<CodeChar> chars;
    for (std::size_t pos = 0; pos < code.size();) {
        const Utf8Sequence s = decodeUtf8(code, pos);
        const std::size_t length = s.length == 0 ? 1 : s.length;
        chars.push_back({pos, code.substr(pos, length), s.length == 0 ? U'\uFFFD' : s.codePoint});
        pos += length;
    }
    return chars;
}

// The characters rewritten, the quotes at both ends dropped.
inline Rewritten rewriteCharacters(std::string_view code, bool doubledDashes) {
    const std::vector<CodeChar> chars = codeChars(code);
    const auto significant = [&](const CodeChar& ch) {
        if (ch.c == U' ' || ch.c == U'\t' || ch.c == U'\r' || ch.c == U'\n')
            return false;
        const auto alike = lookAlike(ch.c, false);
        return !alike || (!alike->empty() && *alike != " ");
    };
    std::optional<std::size_t> first;
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (significant(chars[i])) {
            first = first.value_or(i);
            last = i;
        }
    const auto quoteAt = [&](std::optional<std::size_t> i) {
        return i && kQuotes.find(chars[*i].c) != kQuotes.npos;
    };
    Rewritten out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        std::string_view text = chars[i].bytes;
        if ((quoteAt(first) && i == *first) || (quoteAt(last) && i == *last && last != first))
            text = {};
        else if (const auto alike = lookAlike(chars[i].c, doubledDashes))
            text = *alike;
        out.text.append(text);
        out.origins.insert(out.origins.end(), text.size(), chars[i].offset);
    }
    out.origins.push_back(code.size());
    return out;
}

// Syllables of spoken Morse: the signs of a word made only of them.
inline std::optional<std::string> syllableSigns(std::string_view word) {
    if (word.empty())
        return std::string();
    for (const auto& [syllable, sign] :
         std::vector<std::pair<std::string_view, char>>{{"tit", '.'},
                                                        {"dit", '.'},
                                                        {"ti", '.'},
                                                        {"di", '.'},
                                                        {"tah", '-'},
                                                        {"taa", '-'},
                                                        {"dah", '-'},
                                                        {"daw", '-'},
                                                        {"ta", '-'},
                                                        {"da", '-'}}) {
        if (word.size() < syllable.size())
            continue;
        std::string head(word.substr(0, syllable.size()));
        for (char& c : head)
            c = static_cast<char>(isUpper(c) ? c - 'A' + 'a' : c);
        if (head != syllable)
            continue;
        if (const auto rest = syllableSigns(word.substr(syllable.size())))
            return std::string(1, sign) + *rest;
    }
    return std::nullopt;
}

inline bool isLetter(char c) {
    return isUpper(c) || isLower(c);
}

// The words of letters of `text`, each with its end.
inline std::vector<std::pair<std::size_t, std::size_t>> letterWords(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> words;
    for (std::size_t pos = 0; pos < text.size();) {
        if (!isLetter(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && isLetter(text[end]))
            ++end;
        words.emplace_back(pos, end);
        pos = end;
    }
    return words;
}

// What a run between spoken syllables stands for, in backslashes; nothing when it holds
// another character.
inline std::optional<std::string> spokenRun(std::string_view run, bool joined,
                                            std::size_t letterBlanks) {
    std::size_t blanks = 0;
    std::size_t breaks = 0;
    bool mark = false;
    bool wordMark = false;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const char c = run[i];
        if (c == ' ' || c == '\t')
            ++blanks;
        else if (c == '\n' || (c == '\r' && (i + 1 == run.size() || run[i + 1] != '\n')))
            ++breaks;
        else if (c == ',' || c == ';' || c == '.' || c == '\\')
            mark = true;
        else if (c == '/' || c == '|')
            wordMark = true;
        else if (c != '-' && c != '\r')
            return std::nullopt;
    }
    if (!joined && blanks == run.size() && blanks >= 2)
        return blanks <= letterBlanks ? "\\" : "\\\\";
    if (wordMark || breaks >= 2 || blanks >= 3)
        return "\\\\";
    if (mark || breaks == 1 || blanks == 2 || (blanks == 1 && joined))
        return "\\";
    return "";
}

enum class Binary { Ranks, Bytes, Padded };

struct Form {
    bool doubledDashes = false;
    bool spoken = false;
    bool joined = false;
    std::size_t letterBlanks = 2; // the fewest blanks, two or more, between two letters of words
    Binary binary = Binary::Ranks;
};

inline bool ownBytesOnly(std::string_view code) {
    return code.find_first_not_of(".-01\\ \t/|\r\n") == code.npos;
}

inline bool binaryDigits(std::string_view group) {
    return group.find_first_not_of("01") == group.npos;
}

inline bool paddedRank(std::string_view group) {
    if (group.size() != 5 || group[0] != '0' || !binaryDigits(group))
        return false;
    const int rank = std::stoi(std::string(group), nullptr, 2);
    return rank >= 1 && rank <= 26;
}

// The groups of `text`: the runs of bytes that are not separators.
inline std::vector<std::pair<std::size_t, std::size_t>> groupsOf(std::string_view text) {
    constexpr std::string_view kSeparators = "\\ \t/|\r\n";
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    for (std::size_t pos = 0; pos < text.size();) {
        if (kSeparators.find(text[pos]) != kSeparators.npos) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && kSeparators.find(text[end]) == kSeparators.npos)
            ++end;
        groups.emplace_back(pos, end);
        pos = end;
    }
    return groups;
}

// How `code`, shorter than the start the engine looks at, is written; `binaryRanks` when it is
// read as binary with no option or the automatic look.
inline Form formOf(std::string_view code, bool binaryRanks) {
    Form form;
    std::string mapped(code);
    if (!ownBytesOnly(code)) {
        bool longDashes = false;
        bool dashes = false;
        for (const CodeChar& ch : codeChars(code)) {
            const bool longDash = ch.c == U'–' || ch.c == U'—';
            longDashes = longDashes || longDash;
            dashes = dashes || (!longDash && (ch.c == U'-' || lookAlike(ch.c, false) == "-"));
        }
        form.doubledDashes = longDashes && dashes;
        mapped = rewriteCharacters(code, form.doubledDashes).text;
        std::size_t spoken = 0;
        std::size_t others = 0;
        for (const auto& [start, end] : letterWords(mapped)) {
            const auto signs = syllableSigns(std::string_view(mapped).substr(start, end - start));
            if (!signs) {
                ++others;
                continue;
            }
            ++spoken;
            form.joined =
                form.joined || signs->size() > 1 ||
                (end + 1 < mapped.size() && mapped[end] == '-' && isLetter(mapped[end + 1]));
        }
        form.spoken = spoken > 0 && 4 * others <= spoken;
        // The runs of two blanks or more between two letters; the fewest, when there are.
        std::vector<std::size_t> runs;
        for (std::size_t i = 1; i < mapped.size(); ++i) {
            if (!isLetter(mapped[i - 1]) || (mapped[i] != ' ' && mapped[i] != '\t'))
                continue;
            std::size_t end = i;
            while (end < mapped.size() && (mapped[end] == ' ' || mapped[end] == '\t'))
                ++end;
            if (end - i >= 2 && end < mapped.size() && isLetter(mapped[end]))
                runs.push_back(end - i);
        }
        if (!runs.empty())
            form.letterBlanks = *std::min_element(runs.begin(), runs.end());
        form.joined = form.joined && form.spoken;
    }
    if (!binaryRanks || form.spoken)
        return form;
    const auto groups = groupsOf(mapped);
    if (groups.empty())
        return form;
    bool bytes7 = true;
    bool bytes8 = true;
    bool padded = true;
    bool zeroLed = false;
    for (const auto& [start, end] : groups) {
        const std::string_view g = std::string_view(mapped).substr(start, end - start);
        bytes7 = bytes7 && binaryDigits(g) && g.size() == 7;
        bytes8 = bytes8 && binaryDigits(g) && g.size() % 8 == 0;
        padded = padded && binaryDigits(g) && g.size() == 5 && (g[0] == '1' || paddedRank(g));
        zeroLed = zeroLed || (binaryDigits(g) && g[0] == '0');
    }
    form.binary = bytes7 || bytes8    ? Binary::Bytes
                  : padded && zeroLed ? Binary::Padded
                                      : Binary::Ranks;
    return form;
}

// `code` rewritten as the readers read it in the form `form`.
inline Rewritten rewrite(std::string_view code, const Form& form) {
    const Rewritten characters = rewriteCharacters(code, form.doubledDashes);
    const std::string& mapped = characters.text;
    Rewritten out;
    const auto put = [&](std::size_t start, std::string_view text) {
        out.text.append(text);
        out.origins.insert(out.origins.end(), text.size(), characters.origins[start]);
    };
    if (form.spoken) {
        for (std::size_t pos = 0; pos < mapped.size();) {
            const bool letters = isLetter(mapped[pos]);
            std::size_t end = pos;
            while (end < mapped.size() && isLetter(mapped[end]) == letters)
                ++end;
            const std::string_view piece = std::string_view(mapped).substr(pos, end - pos);
            const auto signs =
                letters ? syllableSigns(piece) : spokenRun(piece, form.joined, form.letterBlanks);
            if (signs) {
                put(pos, *signs);
            } else {
                for (std::size_t i = pos; i < end; ++i)
                    put(i, std::string_view(mapped).substr(i, 1));
            }
            pos = end;
        }
    } else {
        std::vector<bool> dropped(mapped.size(), false);
        if (form.binary == Binary::Padded)
            for (const auto& [start, end] : groupsOf(mapped))
                if (paddedRank(std::string_view(mapped).substr(start, end - start)))
                    for (std::size_t i = start; mapped[i] == '0'; ++i)
                        dropped[i] = true;
        for (std::size_t i = 0; i < mapped.size(); ++i)
            if (!dropped[i])
                put(i, std::string_view(mapped).substr(i, 1));
    }
    out.origins.push_back(code.size());
    return out;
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
