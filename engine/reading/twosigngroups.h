#pragma once

// The groups of a code written with two signs (Morse in one look, binary in one look) and what
// each stands for, learned from the pipeline that writes the code, so that reading is its
// exact inverse.

#include "engine/reading/groups.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvirance {

class TwoSignGroups {
public:
    // The longest groups, punctuation of Morse.
    static constexpr std::size_t kMaxSigns = 6;

    // `codeOf` gives the pipeline's code of a message, empty when refused. The characters are
    // coded as words of one letter, so that their groups come in order between backslashes;
    // the letters alone when the code refuses digits.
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
    void add(std::string_view group, const GroupMeaning& meaning);

    std::optional<GroupMeaning> meaningOf(std::string_view group) const;

    // The two signs, the first learned first, when the code has two.
    std::optional<std::array<char, 2>> signs() const;

private:
    // The characters a group may stand for: the letters, then the digits.
    static constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr std::size_t kLetterCount = 26;

    void learn(std::string_view code, std::string_view characters);
    bool learnSigns(std::string_view group);
    // A group of n signs is found at index 2^n + its signs read as a number in base 2, so
    // looking one up costs its length.
    std::optional<std::size_t> indexOf(std::string_view group) const;

    static constexpr std::uint8_t kNone = 0;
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
    std::array<char, 2> signs_{};
    std::uint8_t signCount_ = 0;
};

} // namespace talvirance
