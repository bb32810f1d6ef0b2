#include "engine/decodage.h"

#include "engine/francais.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace talvirance {

namespace {

// The characters a group of the Morse and binary codes may stand for.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

// The groups of a code written with two signs (Morse in one look, binary in one look) and the
// character each stands for. A group of n signs is found at index 2^n + its signs read as a
// number in base 2, so looking one up costs its length.
class TwoSignGroups {
public:
    // `codeOf` gives the pipeline's code of a message, empty when refused; the groups are
    // learned from it so that reading is its exact inverse. The characters are coded as words
    // of one letter, so that their groups come in order between backslashes.
    template <class CodeOf> explicit TwoSignGroups(CodeOf codeOf) {
        for (const std::string_view characters : {kLetters, kDigits}) {
            std::string words;
            for (const char character : characters)
                words.append(1, character).append(1, ' ');
            learn(codeOf(words), characters);
        }
    }

    std::optional<char> characterOf(std::string_view group) const {
        const std::optional<std::size_t> index = indexOf(group);
        if (!index || characters_[*index] == kNone)
            return std::nullopt;
        return characters_[*index];
    }

private:
    static constexpr std::size_t kMaxSigns = 5; // the longest groups, the digits of Morse
    static constexpr char kNone = '\0';

    void learn(std::string_view code, std::string_view characters) {
        std::size_t next = 0;
        std::size_t pos = 0;
        while (pos < code.size() && next < characters.size()) {
            const std::size_t end = std::min(code.find('\\', pos), code.size());
            if (end > pos) {
                if (const std::optional<std::size_t> index =
                        learnIndexOf(code.substr(pos, end - pos)))
                    characters_[*index] = characters[next];
                ++next;
            }
            pos = end + 1;
        }
    }

    // The index of a group of the code, taking note of its signs on first sight.
    std::optional<std::size_t> learnIndexOf(std::string_view group) {
        for (const char sign : group) {
            const auto known = signs_.begin() + static_cast<std::ptrdiff_t>(signCount_);
            if (std::find(signs_.begin(), known, sign) == known && signCount_ < signs_.size())
                signs_[signCount_++] = sign;
        }
        return indexOf(group);
    }

    std::optional<std::size_t> indexOf(std::string_view group) const {
        if (group.empty() || group.size() > kMaxSigns)
            return std::nullopt;
        std::size_t index = 1;
        for (const char sign : group) {
            if (signCount_ > 0 && sign == signs_[0])
                index = 2 * index;
            else if (signCount_ > 1 && sign == signs_[1])
                index = 2 * index + 1;
            else
                return std::nullopt;
        }
        return index;
    }

    std::array<char, std::size_t{2} << kMaxSigns> characters_{};
    std::array<char, 2> signs_{};
    std::size_t signCount_ = 0;
};

DecodeResult readWith(const TwoSignGroups& groups, std::string_view code) {
    return readGroups(code,
                      [&groups](std::string_view group) { return groups.characterOf(group); });
}

template <class Options, class Decode>
std::pair<DecodeResult, Options> bestReading(const CodeTables& tables, Decode decode) {
    constexpr std::array<Options, 4> kLooks = {Options{false, false}, Options{true, false},
                                               Options{false, true}, Options{true, true}};
    std::optional<std::pair<DecodeResult, Options>> best;
    double bestScore = 0;
    for (const Options& look : kLooks) {
        DecodeResult decoded = decode(look);
        const double score = frenchScore(tables, decoded.text);
        if (!best || decoded.unknownCount < best->first.unknownCount ||
            (decoded.unknownCount == best->first.unknownCount && score > bestScore)) {
            best.emplace(std::move(decoded), look);
            bestScore = score;
        }
    }
    return std::move(*best);
}

} // namespace

DecodeResult DecodeMorse(const CodeTables& tables, std::string_view code,
                         const MorseOptions& look) {
    const TwoSignGroups groups(
        [&](std::string_view message) { return ValiderMorse(tables, message, look).text; });
    return readWith(groups, code);
}

DecodeResult DecodeBinaire(const CodeTables& tables, std::string_view code,
                           const BinaireOptions& look) {
    const TwoSignGroups groups(
        [&](std::string_view message) { return ValiderBinaire(tables, message, look).text; });
    return readWith(groups, code);
}

MorseAutoResult DecodeMorseAuto(const CodeTables& tables, std::string_view code) {
    auto [decoded, look] = bestReading<MorseOptions>(
        tables, [&](const MorseOptions& look) { return DecodeMorse(tables, code, look); });
    return {std::move(decoded), look};
}

BinaireAutoResult DecodeBinaireAuto(const CodeTables& tables, std::string_view code) {
    auto [decoded, look] = bestReading<BinaireOptions>(
        tables, [&](const BinaireOptions& look) { return DecodeBinaire(tables, code, look); });
    return {std::move(decoded), look};
}

} // namespace talvirance
