#pragma once

// User-perceived characters: the extended grapheme clusters of Unicode's default rules
// (UAX #29), so that the reversed text keeps each one whole: a letter and its accents, a flag,
// an emoji with its skin tone or the people a zero-width joiner binds.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace talvirance {

// The Grapheme_Cluster_Break property, and Extended_Pictographic, which the rules also read.
enum class GraphemeProperty : std::uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    ExtendedPictographic,
};

GraphemeProperty graphemePropertyOf(char32_t codePoint);

// Walks a UTF-8 text from its end to its start, one cluster at a time; a byte that is not
// valid UTF-8 is a character of its own, with the property Other. Walking the whole text
// takes time linear in its size.
class ClustersBackward {
public:
    explicit ClustersBackward(std::string_view text)
        : text_(text) {}

    // Where the cluster that ends at `end` (1 to the text's size) starts. `end` is the text's
    // size or the start of a cluster, no later than the one asked before (the same one asked
    // again included).
    std::size_t startBefore(std::size_t end);

private:
    // How many regional indicators stand right before `pos`.
    std::size_t indicatorsBefore(std::size_t pos);

    std::string_view text_;
    // The run of regional indicators last measured: [runStart_, runEnd_).
    std::size_t runStart_ = 0;
    std::size_t runEnd_ = 0;
    // The last character looked at before a cluster: [start, end).
    struct Ahead {
        std::size_t start = 0;
        std::size_t end = 0;
        GraphemeProperty property = GraphemeProperty::Other;
    } ahead_;
};

} // namespace talvirance
