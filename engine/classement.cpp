#include "engine/classement.h"

#include "engine/accents.h"
#include "engine/decalage.h"
#include "engine/francais.h"
#include "engine/groupreader.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// Reads one code with any key; what all keys share is worked out once.
class KeyReader {
public:
    KeyReader(const CodeTables& tables, std::string_view coded, bool nombres)
        : tables_(tables)
        , coded_(coded)
        , nombres_(nombres)
        , folded_(nombres ? std::string() : ConvertAccents(tables, coded)) {
        if (!nombres)
            letters_.emplace(tables, folded_);
    }

    DecodeResult read(int shift) const {
        if (nombres_) {
            const NumberGroups groups(shift);
            return readGroups(
                coded_, [&groups](std::string_view group) { return groups.meaningOf(group); });
        }
        // The shift code folds the accents, then shifts: ValiderDecalage with the opposite
        // shift, without folding again for each key.
        DecodeResult result;
        result.text = ConvDecal(folded_, static_cast<std::int16_t>(-reduced(shift)));
        return result;
    }

    // frenchScore of `read(shift)`. Without numbers every key reads the same folded letters,
    // moved: they are read once for all keys.
    double score(int shift, const DecodeResult& reading) const {
        if (nombres_)
            return frenchScore(tables_, reading.text);
        return letters_->score(static_cast<std::int16_t>(-reduced(shift)));
    }

private:
    const CodeTables& tables_;
    std::string_view coded_;
    bool nombres_;
    std::string folded_;
    std::optional<FrenchLetters> letters_;
};

} // namespace

DecodeResult DecodeDecalage(const CodeTables& tables, std::string_view coded, int shift,
                            bool nombres) {
    return KeyReader(tables, coded, nombres).read(shift);
}

std::vector<ShiftCandidate> ClassementDecalages(const CodeTables& tables, std::string_view coded,
                                                bool nombres) {
    const KeyReader reader(tables, leadingGroups(coded, kRankedBytes), nombres);
    std::vector<ShiftCandidate> candidates;
    candidates.reserve(kLetters);
    for (int codingShift = 0; codingShift < kLetters; ++codingShift) {
        const int shift = representative(codingShift);
        DecodeResult decoded = reader.read(shift);
        const double score = reader.score(shift, decoded);
        candidates.push_back({shift, ShiftSettings{std::to_string(shift), nombres},
                              scoutKeyOf(shift, nombres), std::move(decoded.text),
                              decoded.unknownCount, score});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ShiftCandidate& a, const ShiftCandidate& b) {
                         if (a.unknownCount != b.unknownCount)
                             return a.unknownCount < b.unknownCount;
                         return a.score > b.score;
                     });
    return candidates;
}

} // namespace talvirance
