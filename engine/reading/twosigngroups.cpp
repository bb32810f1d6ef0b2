/*
 * Turns each short group of two signs into a small number that indexes a flat table of meanings.
 * Signs get their bits in order of first sight in the pipeline's code, so learning has to come
 * before adding or looking up.
 */
#include "engine/reading/twosigngroups.h"

#include <algorithm>

namespace talvirance {

void TwoSignGroups::add(std::string_view group, const GroupMeaning& meaning) {
    if (const std::optional<std::size_t> index = indexOf(group)) {
        meanings_.push_back(meaning);
        // The size after the push is the position plus one, which keeps 0 for kNone; a group added
        // again takes the newer meaning.
        meaningAt_[*index] = static_cast<std::uint8_t>(meanings_.size());
    }
}

std::optional<GroupMeaning> TwoSignGroups::meaningOf(std::string_view group) const {
    const std::optional<std::size_t> index = indexOf(group);
    if (!index || meaningAt_[*index] == kNone)
        return std::nullopt;
    return meanings_[meaningAt_[*index] - 1];
}

std::optional<std::array<char, 2>> TwoSignGroups::signs() const {
    if (signCount_ < 2)
        return std::nullopt;
    return signs_;
}

void TwoSignGroups::learn(std::string_view code, std::string_view characters) {
    std::size_t next = 0;
    std::size_t pos = 0;
    while (pos < code.size() && next < characters.size()) {
        const std::size_t end = std::min(code.find('\\', pos), code.size());
        if (end > pos) {
            if (learnSigns(code.substr(pos, end - pos)))
                add(code.substr(pos, end - pos), {characters.substr(next, 1)});
            // Advances even when the group was not added, so that later groups still pair with
            // their own characters.
            ++next;
        }
        pos = end + 1;
    }
}

// Takes note of the signs of a group of the code on first sight; whether there were at most
// two.
bool TwoSignGroups::learnSigns(std::string_view group) {
    for (const char sign : group) {
        std::uint8_t& bit = bitOf_[static_cast<unsigned char>(sign)];
        if (bit == kNoSign && signCount_ < 2) {
            signs_[signCount_] = sign;
            bit = signCount_++;
        }
    }
    return indexOf(group).has_value();
}

std::optional<std::size_t> TwoSignGroups::indexOf(std::string_view group) const {
    if (group.empty() || group.size() > kMaxSigns)
        return std::nullopt;
    // The leading one keeps lengths apart: first sign then second goes 1, 2, 5, while the second
    // alone gives 3.
    std::size_t index = 1;
    for (const char sign : group) {
        const std::uint8_t bit = bitOf_[static_cast<unsigned char>(sign)];
        if (bit == kNoSign)
            return std::nullopt;
        index = 2 * index + bit;
    }
    return index;
}

} // namespace talvirance
