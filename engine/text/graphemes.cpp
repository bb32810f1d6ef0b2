#include "engine/text/graphemes.h"

#include "engine/text/utf8.h"
#include "engine/text/utf8sequence.h"

#include <algorithm>
#include <iterator>

namespace talvirance {

namespace {

// clang-format off
constexpr std::uint32_t kRuns[] = {
#include "engine/text/graphemetable.inc"
};
// clang-format on

constexpr unsigned kPropertyBits = 4;
constexpr std::uint32_t kPropertyMask = (1u << kPropertyBits) - 1;
constexpr std::size_t kIndicatorBytes = 4; // U+1F1E6 to U+1F1FF

using P = GraphemeProperty;

// A character of the text: where it starts and its property.
struct Char {
    std::size_t start;
    GraphemeProperty property;
};

// The character that ends at `end`, split as a walk from the text's start splits it.
Char charEndingAt(std::string_view text, std::size_t end) {
    const TextChar c = charBefore(text, end);
    const std::size_t start = end - c.bytes.size();
    // A lone byte that is not ASCII is no character at all.
    const Utf8Sequence sequence = decodeUtf8(c.bytes, 0);
    return {start, sequence.length == 0 ? P::Other : graphemePropertyOf(sequence.codePoint)};
}

bool isControl(P p) {
    return p == P::CR || p == P::LF || p == P::Control;
}

} // namespace

GraphemeProperty graphemePropertyOf(char32_t codePoint) {
    // Below the combining marks, where the text of the code page lies, without a search.
    constexpr char32_t kFirstMark = 0x0300;
    if (codePoint < kFirstMark) {
        if (codePoint == '\r')
            return P::CR;
        if (codePoint == '\n')
            return P::LF;
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || codePoint == 0xAD)
            return P::Control;
        if (codePoint == 0xA9 || codePoint == 0xAE) // © ®
            return P::ExtendedPictographic;
        return P::Other;
    }
    // The last run that starts at or before the code point.
    const std::uint32_t key =
        static_cast<std::uint32_t>(codePoint) << kPropertyBits | kPropertyMask;
    const auto* run = std::upper_bound(std::begin(kRuns), std::end(kRuns), key) - 1;
    return static_cast<GraphemeProperty>(*run & kPropertyMask);
}

std::size_t ClustersBackward::indicatorsBefore(std::size_t pos) {
    // Walking backwards, a run is measured once and then asked about again and again.
    if (!(pos > runStart_ && pos <= runEnd_)) {
        runEnd_ = pos;
        runStart_ = pos;
        while (runStart_ >= kIndicatorBytes &&
               charEndingAt(text_, runStart_).property == P::RegionalIndicator)
            runStart_ -= kIndicatorBytes;
    }
    return (pos - runStart_) / kIndicatorBytes;
}

std::size_t ClustersBackward::startBefore(std::size_t end) {
    // Two ASCII characters never join, but for CR LF.
    const auto last = static_cast<unsigned char>(text_[end - 1]);
    if (last < 0x80 && (end == 1 || static_cast<unsigned char>(text_[end - 2]) < 0x80))
        return end - (last == '\n' && end > 1 && text_[end - 2] == '\r' ? 2 : 1);

    // The character before the last cluster found is the last of the one asked for next.
    Char after = end == ahead_.end ? Char{ahead_.start, ahead_.property} : charEndingAt(text_, end);
    while (after.start > 0) {
        const Char before = charEndingAt(text_, after.start);
        ahead_ = {before.start, after.start, before.property};
        const P b = before.property;
        const P a = after.property;
        bool joined = false;
        if (b == P::CR && a == P::LF)
            joined = true; // GB3
        else if (isControl(b) || isControl(a))
            joined = false; // GB4, GB5
        else if (b == P::L && (a == P::L || a == P::V || a == P::LV || a == P::LVT))
            joined = true; // GB6
        else if ((b == P::LV || b == P::V) && (a == P::V || a == P::T))
            joined = true; // GB7
        else if ((b == P::LVT || b == P::T) && a == P::T)
            joined = true; // GB8
        else if (a == P::Extend || a == P::ZWJ || a == P::SpacingMark || b == P::Prepend)
            joined = true; // GB9, GB9a, GB9b
        else if (b == P::ZWJ && a == P::ExtendedPictographic) {
            // GB11: a pictograph, extenders, the joiner, a pictograph.
            std::size_t pos = before.start;
            P first = P::Other;
            while (pos > 0) {
                const Char c = charEndingAt(text_, pos);
                first = c.property;
                if (first != P::Extend)
                    break;
                pos = c.start;
            }
            joined = pos > 0 && first == P::ExtendedPictographic;
        } else if (b == P::RegionalIndicator && a == P::RegionalIndicator) {
            // GB12, GB13: indicators pair off from the start of their run.
            joined = indicatorsBefore(after.start) % 2 == 1;
        }
        if (!joined)
            break;
        after = before;
    }
    return after.start;
}

} // namespace talvirance
