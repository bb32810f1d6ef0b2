#include "engine/decodage.h"

#include "engine/francais.h"
#include "engine/morse.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talvirance {

namespace {

// The characters a group of the Morse and binary codes may stand for: the letters, then the
// digits.
constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kLetterCount = 26;

// The groups of International Morse code that the coder never writes, punctuation, É and the
// end-of-work signal: read all the same, as other tools write them.
struct ExtraGroup {
    std::string_view signs; // "." for ti, "-" for ta
    GroupMeaning meaning;
};
constexpr std::array<ExtraGroup, 19> kExtraMorseGroups = {{
    {".-.-.-", {"."}}, {"--..--", {","}}, {"..--..", {"?"}},      {".----.", {"'"}},
    {"-.-.--", {"!"}}, {"-..-.", {"/"}},  {"-.--.", {"("}},       {"-.--.-", {")"}},
    {".-...", {"&"}},  {"---...", {":"}}, {"-.-.-.", {";"}},      {"-...-", {"="}},
    {".-.-.", {"+"}},  {"-....-", {"-"}}, {"..--.-", {"_"}},      {".-..-.", {"\""}},
    {".--.-.", {"@"}}, {"..-..", {"É"}},  {"...-.-", {{}, true}},
}};

// The groups of a code written with two signs (Morse in one look, binary in one look) and what
// each stands for. A group of n signs is found at index 2^n + its signs read as a number in
// base 2, so looking one up costs its length.
class TwoSignGroups {
public:
    // `codeOf` gives the pipeline's code of a message, empty when refused; the groups are
    // learned from it so that reading is its exact inverse. The characters are coded as words
    // of one letter, so that their groups come in order between backslashes; the letters
    // alone when the code refuses digits.
    template <class CodeOf> explicit TwoSignGroups(CodeOf codeOf) {
        for (const std::string_view characters :
             {kCharacters, kCharacters.substr(0, kLetterCount)}) {
            std::string words;
            for (const char character : characters)
                words.append(1, character).append(1, ' ');
            const std::string code = codeOf(words);
            if (!code.empty()) {
                learn(code, characters);
                return;
            }
        }
    }

    // Learns `group`, written with signs already learned, as standing for `meaning`.
    void add(std::string_view group, const GroupMeaning& meaning) {
        if (const std::optional<std::size_t> index = indexOf(group)) {
            meanings_.push_back(meaning);
            meaningAt_[*index] = static_cast<std::uint8_t>(meanings_.size());
        }
    }

    std::optional<GroupMeaning> meaningOf(std::string_view group) const {
        const std::optional<std::size_t> index = indexOf(group);
        if (!index || meaningAt_[*index] == kNone)
            return std::nullopt;
        return meanings_[meaningAt_[*index] - 1];
    }

private:
    static constexpr std::size_t kMaxSigns = 6; // the longest groups, punctuation of Morse
    static constexpr std::uint8_t kNone = 0;

    void learn(std::string_view code, std::string_view characters) {
        std::size_t next = 0;
        std::size_t pos = 0;
        while (pos < code.size() && next < characters.size()) {
            const std::size_t end = std::min(code.find('\\', pos), code.size());
            if (end > pos) {
                if (learnSigns(code.substr(pos, end - pos)))
                    add(code.substr(pos, end - pos), {characters.substr(next, 1)});
                ++next;
            }
            pos = end + 1;
        }
    }

    // Takes note of the signs of a group of the code on first sight; whether there were at
    // most two.
    bool learnSigns(std::string_view group) {
        for (const char sign : group) {
            std::uint8_t& bit = bitOf_[static_cast<unsigned char>(sign)];
            if (bit == kNoSign && signCount_ < 2)
                bit = signCount_++;
        }
        return indexOf(group).has_value();
    }

    std::optional<std::size_t> indexOf(std::string_view group) const {
        if (group.empty() || group.size() > kMaxSigns)
            return std::nullopt;
        std::size_t index = 1;
        for (const char sign : group) {
            const std::uint8_t bit = bitOf_[static_cast<unsigned char>(sign)];
            if (bit == kNoSign)
                return std::nullopt;
            index = 2 * index + bit;
        }
        return index;
    }

    static constexpr std::uint8_t kNoSign = 2;

    // Index into meanings_ plus one, kNone for a group that stands for nothing.
    std::array<std::uint8_t, std::size_t{2} << kMaxSigns> meaningAt_{};
    std::vector<GroupMeaning> meanings_;
    // 0 for the first sign of the code, 1 for the second, kNoSign for every other byte.
    std::array<std::uint8_t, 256> bitOf_ = [] {
        std::array<std::uint8_t, 256> bits;
        bits.fill(kNoSign);
        return bits;
    }();
    std::uint8_t signCount_ = 0;
};

DecodeResult readWith(const TwoSignGroups& groups, std::string_view code, LineLayout layout) {
    return readGroups(
        code, [&groups](std::string_view group) { return groups.meaningOf(group); }, layout);
}

// The groups the Morse pipeline writes with `look`, and the extra groups in the same look:
// its ti and ta are those it writes for E and T.
TwoSignGroups groupsOf(const CodeTables& tables, const MorseOptions& look) {
    const auto codeOf = [&](std::string_view message) {
        return ValiderMorse(tables, message, look).text;
    };
    TwoSignGroups groups(codeOf);
    const std::string signs = codeOf("ET"); // ti, backslash, ta, backslash
    for (const ExtraGroup& extra : kExtraMorseGroups)
        groups.add(App(extra.signs, signs.substr(0, 1), signs.substr(2, 1)), extra.meaning);
    return groups;
}

TwoSignGroups groupsOf(const CodeTables& tables, const BinaireOptions& look) {
    return TwoSignGroups(
        [&](std::string_view message) { return ValiderBinaire(tables, message, look).text; });
}

// The unknown groups are counted over the whole code, up to the end of the message in each
// look, in one pass that writes no text; only the looks with the fewest are read, and only
// their first kAutoScoredBytes, to be scored. The whole code is then read once, with the look
// chosen.
template <class Options>
std::pair<DecodeResult, Options> bestReading(const CodeTables& tables, std::string_view code) {
    constexpr std::array<Options, 4> kLooks = {Options{false, false}, Options{true, false},
                                               Options{false, true}, Options{true, true}};
    const std::array<TwoSignGroups, kLooks.size()> groups = {
        groupsOf(tables, kLooks[0]), groupsOf(tables, kLooks[1]), groupsOf(tables, kLooks[2]),
        groupsOf(tables, kLooks[3])};
    std::array<std::size_t, kLooks.size()> unknownCounts{};
    std::array<bool, kLooks.size()> ended{};
    forEachPiece(
        code,
        [&](std::string_view group, std::size_t) {
            for (std::size_t look = 0; look < kLooks.size(); ++look) {
                if (ended[look])
                    continue;
                const std::optional<GroupMeaning> meaning = groups[look].meaningOf(group);
                if (!meaning)
                    ++unknownCounts[look];
                else if (meaning->endsMessage)
                    ended[look] = true;
            }
        },
        [](std::string_view) {});
    const LineLayout layout = lineLayoutOf(code);
    const std::string_view scored = leadingGroups(code, kAutoScoredBytes);
    std::size_t best = 0;
    double bestScore = 0;
    for (std::size_t look = 0; look < kLooks.size(); ++look) {
        if (look > 0 && unknownCounts[look] > unknownCounts[best])
            continue;
        const double score = frenchScore(tables, readWith(groups[look], scored, layout).text);
        if (look == 0 || unknownCounts[look] < unknownCounts[best] || score > bestScore) {
            best = look;
            bestScore = score;
        }
    }
    return {readWith(groups[best], code, layout), kLooks[best]};
}

} // namespace

DecodeResult DecodeMorse(const CodeTables& tables, std::string_view code,
                         const MorseOptions& look) {
    return readWith(groupsOf(tables, look), code, lineLayoutOf(code));
}

DecodeResult DecodeBinaire(const CodeTables& tables, std::string_view code,
                           const BinaireOptions& look) {
    return readWith(groupsOf(tables, look), code, lineLayoutOf(code));
}

MorseAutoResult DecodeMorseAuto(const CodeTables& tables, std::string_view code) {
    auto [decoded, look] = bestReading<MorseOptions>(tables, code);
    return {std::move(decoded), look};
}

BinaireAutoResult DecodeBinaireAuto(const CodeTables& tables, std::string_view code) {
    auto [decoded, look] = bestReading<BinaireOptions>(tables, code);
    return {std::move(decoded), look};
}

} // namespace talvirance
