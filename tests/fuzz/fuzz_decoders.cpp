// Feeds arbitrary bytes through the decoders, the ranking of shifts and the loss report, and
// aborts when their result differs from the codes written out in fuzz_model.h, or an
// invariant that must hold for every input breaks.
//
// Input: one byte choosing the check (its value modulo 6) and its variant (the rest), four
// bytes of a shift (any int, little-endian), then the text of the shift box preceded by its
// length byte (taken modulo 32); the rest, its first kMaxBytes bytes, is read both as a code
// to decode and as a message to code.

#include "engine/coding/fold.h"
#include "engine/coding/international.h"
#include "engine/coding/pipelines.h"
#include "engine/key/ranking.h"
#include "engine/key/scoutkey.h"
#include "engine/language/french.h"
#include "engine/reading/decoding.h"
#include "engine/report/lossreport.h"
#include "engine/text/compose.h"
#include "engine/text/number.h"
#include "engine/text/utf8.h"
#include "engine/text/utf8check.h"
#include "engine/text/windows1252.h"
#include "tests/fuzz/fuzz_model.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using namespace talvirance;
using talvirance::fuzz::Input;
using talvirance::fuzz::require;
using talvirance::fuzz::requireReport;

namespace {

// Each input is decoded some 200 times; longer ones would only slow the search.
constexpr std::size_t kMaxBytes = 1024;

constexpr std::array<MorseOptions, 4> kMorseLooks = {
    MorseOptions{false, false}, MorseOptions{true, false}, MorseOptions{false, true},
    MorseOptions{true, true}};
constexpr std::array<BinaireOptions, 4> kBinaireLooks = {
    BinaireOptions{false, false}, BinaireOptions{true, false}, BinaireOptions{false, true},
    BinaireOptions{true, true}};

constexpr int kLetters = 26;

const CodeTables& tables() {
    static const CodeTables built = CodeTables::built();
    return built;
}

int reduced(std::int64_t shift) {
    return static_cast<int>(((shift % kLetters) + kLetters) % kLetters);
}

// The groups a code writes and the character each stands for, from the tables of
// fuzz_model.h: the reference the decoders are checked against. The empty text stands for the
// end of the message.
using GroupTable = std::map<std::string, std::string, std::less<>>;

// The characters of the alphabet, each with its group, written with `first` and `second` for
// the signs `one` and `two` of the model.
template <std::size_t N>
void addGroups(GroupTable& table, const std::array<std::string_view, N>& groups,
               std::string_view characters, char one, char two, char first, char second) {
    for (std::size_t i = 0; i < N; ++i) {
        std::string group(groups[i]);
        for (char& sign : group)
            sign = sign == one ? first : sign == two ? second : sign;
        require(table.emplace(group, std::string(1, characters[i])).second,
                "no two characters share a group");
    }
}

// The groups of International Morse code that the coder does not write, in dots and dashes,
// and what the Morse decoders read them as.
const std::map<std::string, std::string> kExtraMorse = {
    {".-.-.-", "."},  {"--..--", ","}, {"..--..", "?"}, {".----.", "'"}, {"-.-.--", "!"},
    {"-..-.", "/"},   {"-.--.", "("},  {"-.--.-", ")"}, {".-...", "&"},  {"---...", ":"},
    {"-.-.-.", ";"},  {"-...-", "="},  {".-.-.", "+"},  {"-....-", "-"}, {"..--.-", "_"},
    {".-..-.", "\""}, {".--.-.", "@"}, {"..-..", "É"},  {"...-.-", ""},  {".--.-", "À"},
    {".-..-", "È"},   {"-.-..", "Ç"},  {"--.--", "Ñ"},  {"----", "CH"},  {".-.-", "Ä"},
    {"---.", "Ö"},    {"..--", "Ü"}};

constexpr std::string_view kLetterChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigitChars = "0123456789";

// The ti and ta, or the zero and one, of each look, in the order of kMorseLooks and
// kBinaireLooks.
constexpr std::array<std::pair<char, char>, 4> kMorseSigns = {
    {{'.', '-'}, {'-', '.'}, {'0', '1'}, {'1', '0'}}};
constexpr std::array<std::pair<char, char>, 4> kBinarySigns = {
    {{'0', '1'}, {'1', '0'}, {'.', '-'}, {'-', '.'}}};

const GroupTable& morseGroups(std::size_t look) {
    static const auto groups = [] {
        std::array<GroupTable, kMorseLooks.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto [ti, ta] = kMorseSigns[i];
            addGroups(all[i], model::kMorseLetters, kLetterChars, '.', '-', ti, ta);
            addGroups(all[i], model::kMorseDigits, kDigitChars, '.', '-', ti, ta);
            for (const auto& [signs, text] : kExtraMorse) {
                std::string group = signs;
                for (char& sign : group)
                    sign = sign == '.' ? ti : ta;
                require(all[i].emplace(group, text).second, "extra groups are new groups");
            }
        }
        return all;
    }();
    return groups[look];
}

const GroupTable& binaireGroups(std::size_t look) {
    static const auto groups = [] {
        std::array<GroupTable, kBinaireLooks.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i)
            addGroups(all[i], model::kBinaryLetters, kLetterChars, '0', '1', kBinarySigns[i].first,
                      kBinarySigns[i].second);
        return all;
    }();
    return groups[look];
}

// The groups of the numbers code with the coding shift `shift` (0 to 25): a letter is the
// number of the letter it is shifted to, a digit the letter it becomes, shifted.
const GroupTable& numberGroups(int shift) {
    static const auto groups = [] {
        std::array<GroupTable, kLetters> all;
        for (int s = 0; s < kLetters; ++s) {
            GroupTable& table = all[static_cast<std::size_t>(s)];
            for (int letter = 0; letter < kLetters; ++letter)
                table.emplace(
                    model::kNumberLetters[static_cast<std::size_t>((letter + s) % kLetters)],
                    std::string(1, kLetterChars[static_cast<std::size_t>(letter)]));
            for (std::size_t digit = 0; digit < kDigitChars.size(); ++digit)
                require(table
                            .emplace(model::shifted(std::string(1, model::kDigitLetters[digit]), s),
                                     std::string(1, kDigitChars[digit]))
                            .second,
                        "no two characters share a group");
        }
        return all;
    }();
    return groups[static_cast<std::size_t>(shift)];
}

// readGroups as its header describes it, written plainly: what every decoder must give.
DecodeResult expectedReading(std::string_view code, const GroupTable& groups) {
    constexpr std::string_view kSeparators = "\\ \t/|\r\n";
    const auto isSeparator = [&](char c) {
        return kSeparators.find(c) != kSeparators.npos;
    };
    // The code as groups and the runs of separators between them.
    struct Piece {
        std::string_view text;
        std::size_t offset;
        bool separator;
    };
    std::vector<Piece> pieces;
    for (std::size_t pos = 0; pos < code.size();) {
        const bool separator = isSeparator(code[pos]);
        std::size_t end = pos;
        while (end < code.size() && isSeparator(code[end]) == separator)
            ++end;
        pieces.push_back({code.substr(pos, end - pos), pos, separator});
        pos = end;
    }
    const auto count = [](std::string_view run, char c) {
        return static_cast<std::size_t>(std::count(run.begin(), run.end(), c));
    };
    const auto lineBreaks = [&](std::string_view run) {
        std::size_t breaks = count(run, '\n');
        for (std::size_t i = 0; i < run.size(); ++i)
            breaks += run[i] == '\r' && (i + 1 == run.size() || run[i + 1] != '\n');
        return breaks;
    };
    const auto blanksOf = [&](std::string_view run) {
        return count(run, ' ') + count(run, '\t');
    };
    // A run without backslashes nor line breaks that other tools' layout reads as the end of a
    // letter.
    const auto endsLetter = [&](std::string_view run) {
        const auto slashes = count(run, '/');
        const auto blanks = blanksOf(run);
        return !(blanks >= 3 || slashes >= 2 || (slashes >= 1 && blanks >= 1) ||
                 count(run, '|') >= 2);
    };
    // One letter per line: every run between two groups without a backslash breaks the line.
    // Letters by one blank: a run of one space comes before the first other run that ends a
    // letter.
    bool lineRuns = false;
    bool otherRuns = false;
    bool singleBlank = false;
    std::optional<bool> blankLetters;
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        const std::string_view run = pieces[i].text;
        if (!pieces[i].separator || count(run, '\\') > 0)
            continue;
        (lineBreaks(run) > 0 ? lineRuns : otherRuns) = true;
        if (lineBreaks(run) > 0 || blankLetters)
            continue;
        if (run == " ")
            singleBlank = true;
        else if (endsLetter(run))
            blankLetters = singleBlank;
    }
    const bool letterPerLine = lineRuns && !otherRuns;
    const bool oneBlankLetters = !letterPerLine && blankLetters.value_or(false);

    DecodeResult expected;
    std::string_view pendingBreak;
    std::size_t index = 0;
    std::optional<std::size_t> endSignal;
    for (const Piece& piece : pieces) {
        if (endSignal) {
            if (!piece.separator && !expected.endedEarly)
                expected.endedEarly = EndOfMessage{*endSignal, piece.offset};
            continue;
        }
        if (piece.separator && index > 0) {
            const std::string_view run = piece.text;
            const auto backslashes = count(run, '\\');
            const auto slashes = count(run, '/');
            const auto bars = count(run, '|');
            const auto blanks = blanksOf(run);
            const auto breaks = lineBreaks(run);
            const bool sentence =
                backslashes >= 3 || (backslashes == 0 && slashes >= 2 && blanks >= 1);
            bool word = false;
            if (backslashes > 0)
                word = backslashes == 2;
            else if (letterPerLine)
                word = breaks >= 2 || slashes >= 1;
            else if (oneBlankLetters)
                word = run != " ";
            else
                word = blanks >= 3 || slashes >= 2 || (slashes >= 1 && blanks >= 1) || bars >= 2 ||
                       breaks > 0;
            pendingBreak = sentence ? ". " : word ? " " : "";
        } else if (!piece.separator) {
            const auto found = groups.find(piece.text);
            if (found != groups.end() && found->second.empty()) {
                endSignal = piece.offset;
                continue;
            }
            expected.text += pendingBreak;
            pendingBreak = "";
            if (found != groups.end()) {
                expected.text += found->second;
            } else {
                expected.text.append("[").append(piece.text).append("]");
                if (expected.unknownGroups.size() < kListedUnknownGroups)
                    expected.unknownGroups.push_back(
                        {std::string(piece.text), piece.offset, index});
                ++expected.unknownCount;
            }
            ++index;
        }
    }
    if (pendingBreak == ". ")
        expected.text += '.';
    return expected;
}

// Bytes of ASCII text: a group of 7 digits, or each 8 digits of a group of a multiple of 8,
// one byte; bytes above 127 as UTF-8 when they make it, else one by one as Windows-1252;
// other groups and control bytes unknown, each counted as a group; a run of separators that
// ends a word writes " ", one that ends a sentence ". ", or "." at the end.
DecodeResult expectedBytes(std::string_view code) {
    constexpr std::string_view kSeparators = "\\ \t/|\r\n";
    const auto count = [](std::string_view run, char c) {
        return static_cast<std::size_t>(std::count(run.begin(), run.end(), c));
    };
    DecodeResult expected;
    std::string high;
    const auto flush = [&] {
        if (firstInvalidUtf8(high))
            for (const char byte : high)
                expected.text += utf8OfCode(static_cast<std::uint8_t>(byte));
        else
            expected.text += high;
        high.clear();
    };
    std::size_t index = 0;
    const auto unknown = [&](std::string_view group, std::size_t offset) {
        flush();
        expected.text.append("[").append(group).append("]");
        if (expected.unknownGroups.size() < kListedUnknownGroups)
            expected.unknownGroups.push_back({std::string(group), offset, index});
        ++expected.unknownCount;
    };
    std::string_view pending;
    for (std::size_t pos = 0; pos < code.size();) {
        const bool separator = kSeparators.find(code[pos]) != kSeparators.npos;
        std::size_t end = pos;
        while (end < code.size() && (kSeparators.find(code[end]) != kSeparators.npos) == separator)
            ++end;
        const std::string_view piece = code.substr(pos, end - pos);
        if (separator && index > 0) {
            const auto backslashes = count(piece, '\\');
            const auto slashes = count(piece, '/');
            const auto blanks = count(piece, ' ') + count(piece, '\t');
            const bool breaks = piece.find_first_of("\r\n") != piece.npos;
            const bool sentence =
                backslashes >= 3 || (backslashes == 0 && slashes >= 2 && blanks >= 1);
            const bool word = backslashes > 0
                                  ? backslashes == 2
                                  : blanks >= 3 || slashes >= 2 || (slashes >= 1 && blanks >= 1) ||
                                        count(piece, '|') >= 2 || breaks;
            pending = end == code.size() ? (sentence ? "." : "")
                      : sentence         ? ". "
                      : word             ? " "
                                         : "";
        } else if (!separator) {
            if (!pending.empty()) {
                flush();
                expected.text += pending;
                pending = {};
            }
            const std::size_t width = piece.size() == 7 ? 7 : 8;
            if (!model::binaryDigits(piece) || piece.size() % width != 0) {
                unknown(piece, pos);
                ++index;
            }
            for (std::size_t b = 0;
                 model::binaryDigits(piece) && piece.size() % width == 0 && b < piece.size();
                 b += width, ++index) {
                const auto byte = static_cast<unsigned char>(
                    std::stoi(std::string(piece.substr(b, width)), nullptr, 2));
                if (byte >= 0x80) {
                    high += static_cast<char>(byte);
                } else if ((byte >= 0x20 && byte < 0x7F) || byte == '\t' || byte == '\n' ||
                           byte == '\r') {
                    flush();
                    expected.text += static_cast<char>(byte);
                } else {
                    unknown(piece.substr(b, width), pos + b);
                }
            }
        }
        pos = end;
    }
    flush();
    expected.text += pending;
    return expected;
}

// What a Morse or binary reader gives on `code` written as people write it: the model's form,
// rewriting and reading, offsets in the code as written.
DecodeResult expectedTwoSignReading(std::string_view code, const GroupTable& groups,
                                    bool binaryRanks) {
    const model::Form form = model::formOf(code, binaryRanks);
    const model::Rewritten rewritten = model::rewrite(code, form);
    DecodeResult expected = form.binary == model::Binary::Bytes
                                ? expectedBytes(rewritten.text)
                                : expectedReading(rewritten.text, groups);
    for (UnknownGroup& unknown : expected.unknownGroups)
        unknown.offset = rewritten.origins[unknown.offset];
    if (expected.endedEarly) {
        expected.endedEarly->signalOffset = rewritten.origins[expected.endedEarly->signalOffset];
        expected.endedEarly->unreadOffset = rewritten.origins[expected.endedEarly->unreadOffset];
    }
    return expected;
}

bool sameReading(const DecodeResult& a, const DecodeResult& b) {
    if (a.text != b.text || a.unknownCount != b.unknownCount ||
        a.unknownGroups.size() != b.unknownGroups.size() ||
        a.endedEarly.has_value() != b.endedEarly.has_value())
        return false;
    if (a.endedEarly && (a.endedEarly->signalOffset != b.endedEarly->signalOffset ||
                         a.endedEarly->unreadOffset != b.endedEarly->unreadOffset))
        return false;
    for (std::size_t i = 0; i < a.unknownGroups.size(); ++i) {
        const UnknownGroup& x = a.unknownGroups[i];
        const UnknownGroup& y = b.unknownGroups[i];
        if (x.group != y.group || x.offset != y.offset || x.index != y.index)
            return false;
    }
    return true;
}

void requireReads(const DecodeResult& decoded, const DecodeResult& expected,
                  const char* invariant) {
    require(decoded.unknownGroups.size() == std::min(decoded.unknownCount, kListedUnknownGroups),
            "every unknown group listed up to the limit");
    require(sameReading(decoded, expected), invariant);
}

void requireReads(const DecodeResult& decoded, std::string_view code, const GroupTable& groups,
                  const char* invariant) {
    requireReads(decoded, expectedReading(code, groups), invariant);
}

bool sameLook(const MorseOptions& a, const MorseOptions& b) {
    return a.OptTiTa == b.OptTiTa && a.OptAppBinaire == b.OptAppBinaire;
}

bool sameLook(const BinaireOptions& a, const BinaireOptions& b) {
    return a.OptZeroUn == b.OptZeroUn && a.OptAppMorse == b.OptAppMorse;
}

// The automatic choice, given the reading of each look: the fewest unknown groups, then the
// best score, then the first look. The code is shorter than kAutoScoredBytes, so every
// reading is scored whole.
// Spoken Morse is read only with the looks that keep ti a dot (0 and 2, `step` 2).
template <class Options>
void requireBestLook(const DecodeResult& chosen, const Options& chosenLook,
                     const std::array<Options, 4>& looks,
                     const std::array<DecodeResult, 4>& readings, std::size_t step) {
    const double chosenScore = frenchScore(tables(), chosen.text);
    bool beforeChosen = true;
    for (std::size_t i = 0; i < looks.size(); i += step) {
        const DecodeResult& other = readings[i];
        if (sameLook(looks[i], chosenLook)) {
            require(sameReading(chosen, other), "automatic reading is its look's reading");
            beforeChosen = false;
            continue;
        }
        require(other.unknownCount >= chosen.unknownCount, "no look has fewer unknown groups");
        if (other.unknownCount > chosen.unknownCount)
            continue;
        const double score = frenchScore(tables(), other.text);
        require(score <= chosenScore, "no look as good reads more French");
        require(!beforeChosen || score < chosenScore, "ties go to the first look");
    }
}

// A decoder of one look reads as the model's groups say.
void checkTwoSignLook(std::string_view code, std::size_t look) {
    requireReads(DecodeMorse(tables(), code, kMorseLooks[look]),
                 expectedTwoSignReading(code, morseGroups(look), false),
                 "Morse reading inverts the Morse code");
    requireReads(DecodeBinaire(tables(), code, kBinaireLooks[look]),
                 expectedTwoSignReading(code, binaireGroups(look), look == 0),
                 "binary reading inverts the binary code");
}

// The automatic choice, against the model's reading of every look.
void checkTwoSignAuto(std::string_view code) {
    std::array<DecodeResult, kMorseLooks.size()> morse;
    std::array<DecodeResult, kBinaireLooks.size()> binaire;
    for (std::size_t i = 0; i < morse.size(); ++i) {
        morse[i] = expectedTwoSignReading(code, morseGroups(i), false);
        binaire[i] = expectedTwoSignReading(code, binaireGroups(i), true);
    }
    const MorseAutoResult morseAuto = DecodeMorseAuto(tables(), code);
    const std::size_t morseStep = model::formOf(code, false).spoken ? 2 : 1;
    require(morseStep == 1 || !morseAuto.look.OptTiTa, "spoken Morse keeps ti a dot");
    requireBestLook(morseAuto.decoded, morseAuto.look, kMorseLooks, morse, morseStep);
    const BinaireAutoResult binaireAuto = DecodeBinaireAuto(tables(), code);
    const std::size_t binaireStep = model::formOf(code, true).spoken ? 2 : 1;
    require(binaireStep == 1 || !binaireAuto.look.OptZeroUn, "spoken binary keeps ti a zero");
    requireBestLook(binaireAuto.decoded, binaireAuto.look, kBinaireLooks, binaire, binaireStep);
}

// Every candidate is checked but for its reading, checked on the first, the last and the one
// of rank `checkedRank`: the reading without numbers asks the pipeline, which is slow.
void checkShiftRanking(std::string_view coded, bool nombres, std::size_t checkedRank) {
    const std::vector<ShiftCandidate> ranked = RankShifts(tables(), coded, nombres);
    require(ranked.size() == kLetters, "26 candidates");
    std::set<int> shifts;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const ShiftCandidate& c = ranked[i];
        require(c.shift >= -12 && c.shift <= 13, "shift between -12 and 13");
        shifts.insert(c.shift);
        require(c.key.decalage == std::to_string(c.shift) && c.key.nombres == nombres,
                "settings of the shift panel");
        const std::size_t arrow = c.scoutKey.find("->");
        require(arrow != std::string::npos, "scout key has an arrow");
        const DeterminerDecalResult key = DeterminerDecal(
            c.scoutKey.substr(0, arrow), c.scoutKey.substr(arrow + 2), Direction::Codage);
        require(key.settings && key.settings->decalage == c.key.decalage &&
                    key.settings->nombres == nombres,
                "scout key reads back as the candidate's settings");
        if (i == 0 || i == checkedRank || i + 1 == ranked.size()) {
            const DecodeResult decoded = DecodeDecalage(tables(), coded, c.shift, nombres);
            require(c.text == decoded.text && c.unknownCount == decoded.unknownCount,
                    "candidate holds its key's reading");
        }
        require(nombres || c.unknownCount == 0, "no unknown group without numbers");
        require(c.score == frenchScore(tables(), c.text) && !std::isnan(c.score),
                "candidate's score");
        if (i > 0) {
            const ShiftCandidate& p = ranked[i - 1];
            const bool ordered = p.unknownCount < c.unknownCount ||
                                 (p.unknownCount == c.unknownCount &&
                                  (p.score > c.score ||
                                   (p.score == c.score && reduced(p.shift) < reduced(c.shift))));
            require(ordered, "candidates ranked");
        }
    }
    require(shifts.size() == kLetters, "26 distinct shifts");
}

// Whether `text` holds a combining mark (U+0300 to U+036F, led by the bytes CC and CD): the
// coder composes a letter and its mark, the reading of a shift does not, and a letter shifted
// may compose where the first did not.
bool hasCombiningMark(std::string_view text) {
    return text.find_first_of("\xCC\xCD") != text.npos;
}

// Any shift reads as its remainder modulo 26; a numbers code reads group by group as the
// numbers pipeline writes them, and a reading without numbers codes back to the folded code
// (when no combining mark makes the two differ).
void checkDecodeDecalage(std::string_view coded, std::int32_t shift) {
    const int remainder = reduced(shift);
    for (const bool nombres : {false, true}) {
        const DecodeResult decoded = DecodeDecalage(tables(), coded, shift, nombres);
        require(sameReading(decoded, DecodeDecalage(tables(), coded, remainder, nombres)),
                "shift read modulo 26");
        if (nombres) {
            requireReads(decoded, coded, numberGroups(remainder),
                         "numbers reading inverts the numbers code");
        } else if (!hasCombiningMark(coded)) {
            require(
                ValiderDecalage(tables(), decoded.text, {std::to_string(remainder), false}).text ==
                    ValiderDecalage(tables(), coded, {"0", false}).text,
                "shifting the reading back gives the folded code");
        }
    }
}

// What decoding the code of `message` gives when it is made only of letters (accented ones
// folded), digits, spaces and ". ! ?": the letters and digits in upper case, and between two
// of them what the backslashes written there read as (the one ending the first, one per space
// and two per mark: two make " ", three or more ". "), "." for three or more at the end. The
// spaces at both ends are trimmed before coding. Nothing for any other message.
std::optional<std::string> roundTripText(std::string_view message) {
    std::string expected;
    bool afterCharacter = false;
    std::size_t backslashes = 0;
    bool other = false;
    forEachChar(trimSpaces(message), [&](const TextChar& c) {
        const TextChar folded = foldAccent(tables(), c);
        const int code = folded.code;
        if (c.code == ' ' || c.code == '.' || c.code == '!' || c.code == '?') {
            backslashes += c.code == ' ' ? 1 : 2;
            return;
        }
        const bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
        if (!letter && !(code >= '0' && code <= '9')) {
            other = true;
            return;
        }
        if (afterCharacter)
            expected += 1 + backslashes >= 3 ? ". " : 1 + backslashes == 2 ? " " : "";
        expected += static_cast<char>(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
        afterCharacter = true;
        backslashes = 0;
    });
    if (other)
        return std::nullopt;
    if (afterCharacter && 1 + backslashes >= 3)
        expected += '.';
    return expected;
}

// The code of `message` in the look `look` decodes back, and so does its numbers code; with
// `automatic`, the automatic choice reads every group of the two-sign codes.
void checkRoundTrip(std::string_view message, std::int32_t shift, std::size_t look,
                    bool automatic) {
    const std::optional<std::string> expected = roundTripText(message);
    if (!expected)
        return;
    const std::string morse = ValiderMorse(tables(), message, kMorseLooks[look]).text;
    require(DecodeMorse(tables(), morse, kMorseLooks[look]).text == *expected, "Morse round trip");
    require(DecodeMorse(tables(), InternationalMorse(tables(), morse, kMorseLooks[look]),
                        kMorseLooks[look])
                    .text == *expected,
            "the international look of Morse reads back");
    require(!automatic || DecodeMorseAuto(tables(), morse).decoded.unknownCount == 0,
            "automatic choice reads every group of a Morse code");
    if (message.find_first_of("0123456789") == message.npos) {
        const std::string binary = ValiderBinaire(tables(), message, kBinaireLooks[look]).text;
        require(DecodeBinaire(tables(), binary, kBinaireLooks[look]).text == *expected,
                "binary round trip");
        require(DecodeBinaire(tables(), InternationalBinaire(binary), kBinaireLooks[look]).text ==
                    *expected,
                "the international look of binary reads back");
        require(!automatic || DecodeBinaireAuto(tables(), binary).decoded.unknownCount == 0,
                "automatic choice reads every group of a binary code");
    }
    const std::string numbers =
        ValiderDecalage(tables(), message, {std::to_string(reduced(shift)), true}).text;
    require(DecodeDecalage(tables(), numbers, shift, true).text == *expected, "numbers round trip");
}

// Report lists: each character once, counted at least once and at most as often as it occurs.
template <class Item, class CharacterOf>
std::size_t requireListed(const std::vector<Item>& items, CharacterOf characterOf,
                          const std::map<std::string, std::size_t, std::less<>>& occurrences) {
    std::set<std::string_view> seen;
    std::size_t total = 0;
    for (const Item& item : items) {
        const std::string& character = characterOf(item);
        require(seen.insert(character).second, "each character reported once per kind");
        const auto found = occurrences.find(character);
        require(found != occurrences.end() && item.count >= 1 && item.count <= found->second,
                "reported count within the character's occurrences");
        total += item.count;
    }
    return total;
}

// What the report says the code did is what it did: without the characters it says vanished
// (the spaces, which vanish only at the ends, aside), and with each accented letter it says
// folded written as its plain letter, the message codes the same.
void requireReportHolds(std::string_view message, const CodeOptions& options,
                        const LossReport& report) {
    std::map<std::string, std::string, std::less<>> replaced;
    for (const CharCount& c : report.vanished)
        if (c.character != " ")
            replaced.emplace(c.character, "");
    for (const CharChange& c : report.accentsFolded)
        replaced.emplace(c.from, c.to);
    if (replaced.empty())
        return;
    // The codes that report vanished characters trim the spaces at both ends first.
    std::string plain;
    forEachChar(trimSpaces(message), [&](const TextChar& c) {
        const auto found = replaced.find(c.bytes);
        plain += found == replaced.end() ? c.bytes : std::string_view(found->second);
    });
    // Spaces that a vanished character kept from the ends would be trimmed in its stead, and a
    // plain letter may compose with a mark that its accented letter could not take.
    if (trimSpaces(plain).size() != plain.size() || hasCombiningMark(plain))
        return;
    require(Valider(tables(), options, plain).text == Valider(tables(), options, message).text,
            "the code lost and folded what the report says");
}

LossReport checkReport(std::string_view message, const CodeOptions& options,
                       const std::optional<Refusal>& expectedRefusal) {
    const LossReport report = reportLosses(tables(), options, message);
    require(report.refusal.has_value() == expectedRefusal.has_value(),
            "report refuses as the pipeline");
    const std::string text = lossReportText(report);
    require(!text.empty() && text.back() == '\n' && !firstInvalidUtf8(text), "report text");
    if (report.refusal) {
        require(report.refusal->message == expectedRefusal->message &&
                    report.refusal->icon == expectedRefusal->icon,
                "refusal message");
        require(report.vanished.empty() && report.accentsFolded.empty() && report.upperCased == 0 &&
                    report.digitsToLetters.empty() && report.lineBreaks == 0 &&
                    report.sentenceEnds.empty() && report.wordBreaks.empty(),
                "a refusal reports nothing else");
        return report;
    }
    // The report speaks of the message as the pipelines read it, its accents composed.
    std::string storage;
    const std::string_view composed = composeAccents(message, storage);
    std::map<std::string, std::size_t, std::less<>> occurrences;
    std::size_t characters = 0;
    forEachChar(composed, [&](const TextChar& c) {
        ++occurrences[std::string(c.bytes)];
        ++characters;
    });
    const auto ofCount = [](const CharCount& c) -> const std::string& {
        return c.character;
    };
    const auto ofChange = [](const CharChange& c) -> const std::string& {
        return c.from;
    };
    const std::size_t vanished = requireListed(report.vanished, ofCount, occurrences);
    require(vanished <= characters, "vanished counts within the message");
    const std::size_t total =
        vanished + requireListed(report.accentsFolded, ofChange, occurrences) + report.upperCased +
        requireListed(report.digitsToLetters, ofChange, occurrences) + report.lineBreaks +
        requireListed(report.sentenceEnds, ofCount, occurrences) +
        requireListed(report.wordBreaks, ofCount, occurrences);
    require(total <= characters, "each character reported at most once");
    require(!std::holds_alternative<RenversOptions>(options) || report.empty(),
            "the reversed text loses nothing");
    requireReportHolds(composed, options, report);
    return report;
}

// The report of one code, `kind` 0 to 6: the refusals are those the pipelines document,
// worked out here without running them.
void checkReports(std::string_view message, std::string_view shiftText, unsigned kind) {
    const std::optional<Refusal> none;
    const Refusal digits{"Le message à coder comporte des caractères numériques !!",
                         RefusalIcon::Exclamation};
    const bool hasDigit = message.find_first_of("0123456789") != message.npos;
    const std::optional<std::int32_t> shiftValue =
        roundedNumber(shiftText, std::numeric_limits<std::int16_t>::min(),
                      std::numeric_limits<std::int16_t>::max());
    const std::optional<Refusal> shift =
        shiftValue ? none : Refusal{"Décalage incorrect !!", RefusalIcon::Information};
    // The looks of the Morse and binary codes change no character: they report as the first.
    const auto checkLooks = [&](const auto& looks, const std::optional<Refusal>& refusal) {
        const LossReport report = checkReport(message, looks[0], refusal);
        if (!report.refusal)
            requireReport(message, report, model::ReportedCode::TwoSign);
        const std::string first = lossReportText(report);
        for (std::size_t i = 1; i < looks.size(); ++i)
            require(lossReportText(reportLosses(tables(), looks[i], message)) == first,
                    "every look reports alike");
    };
    switch (kind) {
    case 0:
        checkLooks(kMorseLooks, none);
        break;
    case 1:
    case 2:
        if (const LossReport report =
                checkReport(message, DecalageOptions{std::string(shiftText), kind == 2}, shift);
            !report.refusal)
            requireReport(message, report,
                          kind == 2 ? model::ReportedCode::Numbers : model::ReportedCode::FoldOnly,
                          *shiftValue);
        break;
    case 3:
    case 4:
        requireReport(message, checkReport(message, InversOptions{kind == 4}, none),
                      model::ReportedCode::FoldOnly);
        break;
    case 5:
        checkReport(message, RenversOptions{}, none);
        break;
    default:
        checkLooks(kBinaireLooks, hasDigit ? digits : none);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    // One check per input, chosen by its first byte: a decoder builds its groups by coding each
    // character, which is what an input costs, so running them all would only slow the search.
    const std::uint8_t choice = input.byte();
    const unsigned variant = choice / 6;
    std::uint32_t shiftBits = 0;
    for (int i = 0; i < 4; ++i)
        shiftBits |= std::uint32_t{input.byte()} << (8 * i);
    const auto shift = static_cast<std::int32_t>(shiftBits);
    const std::string_view shiftText = input.text();
    const std::string_view bytes = input.rest().substr(0, kMaxBytes);

    switch (choice % 6) {
    case 0:
        checkTwoSignLook(bytes, variant % 4);
        checkRoundTrip(bytes, shift, variant % 4, false);
        break;
    case 1:
        checkTwoSignAuto(bytes);
        checkRoundTrip(bytes, shift, variant % 4, true);
        break;
    case 2:
        checkShiftRanking(bytes, variant % 2 == 1, static_cast<std::size_t>(shiftBits % kLetters));
        break;
    case 3:
        checkDecodeDecalage(bytes, shift);
        break;
    default:
        checkReports(bytes, shiftText, variant % 7);
        break;
    }
    return 0;
}
