#include "engine/key/ranking.h"

#include "engine/coding/accents.h"
#include "engine/coding/fold.h"
#include "engine/coding/shift.h"
#include "engine/language/french.h"
#include "engine/reading/groupreader.h"
#include "engine/text/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>

namespace talvirance {

namespace {

constexpr int kLetters = 26;
// The shifts shown run from kGreatestShift - 25 to kGreatestShift.
constexpr int kGreatestShift = 13;
// Digits are written as the letters of rank 1 to 10, 0 as the tenth.
constexpr int kDigits = 10;

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

int reduced(int shift) {
    return ((shift % kLetters) + kLetters) % kLetters;
}

int representative(int shift) {
    const int r = reduced(shift);
    return r > kGreatestShift ? r - kLetters : r;
}

char letterOfRank(int rank) {
    return kAlphabet[static_cast<std::size_t>(rank - 1)];
}

// A stands on the side that keeps the other side within A to Z (1 to 26).
std::string scoutKeyOf(int shift, bool nombres) {
    if (shift >= 0)
        return "A->" +
               (nombres ? std::to_string(1 + shift) : std::string(1, letterOfRank(1 + shift)));
    return std::string(1, letterOfRank(1 - shift)) + (nombres ? "->1" : "->A");
}

// How the groups of a numbers message read with one key.
class NumberGroups {
public:
    explicit NumberGroups(int shift) {
        // Coding moved each letter by the shift before writing its rank, and each digit's
        // letter after: both are moved back with the shift code's own routine.
        const std::string back = ConvDecal(kAlphabet, static_cast<std::int16_t>(-reduced(shift)));
        for (int rank = 1; rank <= kLetters; ++rank) {
            const char letter = back[static_cast<std::size_t>(rank - 1)];
            letterOfNumber_[rank] = letter;
            const int digitRank = letter - 'A' + 1;
            if (digitRank <= kDigits)
                digitOfLetter_[rank] = static_cast<char>('0' + digitRank % kDigits);
        }
    }

    std::optional<GroupMeaning> meaningOf(std::string_view group) const {
        if (group.size() == 1 && group[0] >= 'A' && group[0] <= 'Z') {
            const char& digit = digitOfLetter_[group[0] - 'A' + 1];
            if (digit == kNone)
                return std::nullopt;
            return GroupMeaning{std::string_view(&digit, 1)};
        }
        const std::optional<int> rank = rankOf(group);
        if (!rank)
            return std::nullopt;
        return GroupMeaning{std::string_view(&letterOfNumber_[*rank], 1)};
    }

private:
    static constexpr char kNone = '\0';

    // The rank 1 to 26 that a group of digits writes, without leading zero as the code does.
    static std::optional<int> rankOf(std::string_view group) {
        if (group.empty() || group.size() > 2 || group[0] == '0')
            return std::nullopt;
        int value = 0;
        for (const char c : group) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = 10 * value + (c - '0');
        }
        if (value > kLetters)
            return std::nullopt;
        return value;
    }

    std::array<char, kLetters + 1> letterOfNumber_{};
    std::array<char, kLetters + 1> digitOfLetter_{};
};

// A numbers code read with the key of coding shift `shift`, taken modulo 26.
DecodeResult readNumbers(std::string_view coded, int shift) {
    const NumberGroups groups(shift);
    return readGroups(coded, [&groups](std::string_view group) { return groups.meaningOf(group); });
}

// The message as the shift code reads it before moving its letters back: trimmed and folded,
// as ConvertAccents gives it, here in one walk over its characters. ConvertAccents first works
// out the entries of every code, which pays on a whole message but takes longer than ranking
// a short one.
std::string foldedMessage(const CodeTables& tables, std::string_view coded) {
    std::string folded;
    folded.reserve(coded.size());
    forEachChar(trimSpaces(coded),
                [&](const TextChar& c) { folded.append(foldAccent(tables, c).bytes); });
    return folded;
}

// One key's reading, before the keys are ranked.
struct Reading {
    DecodeResult decoded;
    double score;
};

// The readings of the 26 coding shifts 0 to 25. Without numbers every key reads the same
// folded letters, moved: they are folded and counted once for all keys.
std::array<Reading, kLetters> readingsOf(const CodeTables& tables, std::string_view coded,
                                         bool nombres) {
    std::array<Reading, kLetters> readings;
    if (nombres) {
        for (int codingShift = 0; codingShift < kLetters; ++codingShift) {
            Reading& reading = readings[static_cast<std::size_t>(codingShift)];
            reading.decoded = readNumbers(coded, codingShift);
            reading.score = frenchScore(tables, reading.decoded.text);
        }
        return readings;
    }
    const std::string folded = foldedMessage(tables, coded);
    const FrenchLetters letters(tables, folded);
    for (int codingShift = 0; codingShift < kLetters; ++codingShift) {
        Reading& reading = readings[static_cast<std::size_t>(codingShift)];
        const auto back = static_cast<std::int16_t>(-codingShift);
        reading.decoded.text = ConvDecal(folded, back);
        reading.score = letters.score(back);
    }
    return readings;
}

} // namespace

DecodeResult DecodeDecalage(const CodeTables& tables, std::string_view coded, int shift,
                            bool nombres) {
    if (nombres)
        return readNumbers(coded, shift);
    // The shift code folds the accents, then shifts: ValiderDecalage with the opposite shift.
    DecodeResult result;
    result.text =
        ConvDecal(ConvertAccents(tables, coded), static_cast<std::int16_t>(-reduced(shift)));
    return result;
}

std::vector<ShiftCandidate> RankShifts(const CodeTables& tables, std::string_view coded,
                                       bool nombres) {
    std::array<Reading, kLetters> readings =
        readingsOf(tables, leadingGroups(coded, kRankedBytes), nombres);
    // The coding shifts ranked, so that each reading is moved once, into its candidate.
    std::array<std::size_t, kLetters> ranks;
    std::iota(ranks.begin(), ranks.end(), std::size_t{0});
    std::ranges::sort(ranks, [&readings](std::size_t a, std::size_t b) {
        const Reading& first = readings[a];
        const Reading& second = readings[b];
        if (first.decoded.unknownCount != second.decoded.unknownCount)
            return first.decoded.unknownCount < second.decoded.unknownCount;
        if (first.score != second.score)
            return first.score > second.score;
        return a < b;
    });
    std::vector<ShiftCandidate> candidates;
    candidates.reserve(kLetters);
    for (const std::size_t codingShift : ranks) {
        Reading& reading = readings[codingShift];
        const int shift = representative(static_cast<int>(codingShift));
        candidates.push_back({shift, ShiftSettings{std::to_string(shift), nombres},
                              scoutKeyOf(shift, nombres), std::move(reading.decoded.text),
                              reading.decoded.unknownCount, reading.score});
    }
    return candidates;
}

} // namespace talvirance
