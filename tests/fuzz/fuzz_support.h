#pragma once

// What the fuzzing targets share: reading their input, stopping on a broken invariant, and
// checking a loss report against the model.

#include "engine/report/lossreport.h"
#include "engine/text/compose.h"
#include "tests/fuzz/fuzz_model.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talvirance::fuzz {

inline void require(bool holds, const char* invariant) {
    if (holds)
        return;
    std::fprintf(stderr, "Broken invariant: %s\n", invariant);
    std::abort();
}

// Takes the fields of a target's input from its start; what is left is the message.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t byte() {
        if (rest_.empty())
            return 0;
        const auto value = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return value;
    }

    // A text of at most 31 bytes, preceded by its length byte (taken modulo 32).
    std::string_view text() {
        constexpr std::size_t kMaxText = 32;
        const std::size_t length = std::min<std::size_t>(byte() % kMaxText, rest_.size());
        const std::string_view taken = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return taken;
    }

    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

// The report of `code` says of each character what fuzz_model.h does.
inline void requireReport(std::string_view message, const LossReport& report,
                          model::ReportedCode code, int shift = 0) {
    std::string storage;
    const model::CodeReport expected =
        model::codeReport(composeAccents(message, storage), code, shift);
    const auto counts = [](const std::vector<CharCount>& items) {
        std::vector<std::pair<std::string, std::size_t>> pairs;
        for (const CharCount& item : items)
            pairs.emplace_back(item.character, item.count);
        return pairs;
    };
    const auto changes = [](const std::vector<CharChange>& items) {
        std::vector<std::pair<std::string, std::size_t>> pairs;
        for (const CharChange& item : items)
            pairs.emplace_back(item.from + item.to, item.count);
        return pairs;
    };
    require(counts(report.vanished) == expected.vanished, "every vanished character reported");
    require(changes(report.accentsFolded) == expected.folded, "every folded letter reported");
    require(report.upperCased == expected.upperCased && report.lineBreaks == expected.lineBreaks,
            "upper-cased letters and line breaks counted");
    require(changes(report.digitsToLetters) == expected.digitsToLetters,
            "every digit's letter reported");
    require(counts(report.sentenceEnds) == expected.sentenceEnds &&
                counts(report.wordBreaks) == expected.wordBreaks,
            "sentence ends and word breaks reported");
}

} // namespace talvirance::fuzz
