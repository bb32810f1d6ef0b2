#include "engine/text/compose.h"

#include "engine/text/utf8sequence.h"
#include "engine/text/windows1252.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace talvirance {

namespace {

// The combining marks that compose with a plain letter into a character of Windows-1252, the
// letters they compose with and what each gives, in the same order.
struct MarkCompositions {
    char32_t mark;
    std::string_view bases;
    std::u32string_view composed;
};

constexpr MarkCompositions kCompositions[] = {
    {0x0300, "AEIOUaeiou", U"ÀÈÌÒÙàèìòù"},     // grave
    {0x0301, "AEIOUYaeiouy", U"ÁÉÍÓÚÝáéíóúý"}, // acute
    {0x0302, "AEIOUaeiou", U"ÂÊÎÔÛâêîôû"},     // circumflex
    {0x0303, "ANOano", U"ÃÑÕãñõ"},             // tilde
    {0x0308, "AEIOUYaeiouy", U"ÄËÏÖÜŸäëïöüÿ"}, // diaeresis
    {0x030A, "Aa", U"Åå"},                     // ring above
    {0x030C, "SZsz", U"ŠŽšž"},                 // caron
    {0x0327, "Cc", U"Çç"},                     // cedilla
};

// The block of combining marks U+0300 to U+036F, and the UTF-8 lead bytes of its characters,
// which run from CC 80 to CD AF.
constexpr char32_t kFirstMark = 0x0300;
constexpr char32_t kLastMark = 0x036F;
constexpr unsigned char kFirstMarkLead = 0xCC;

// The mark of the block that starts at `pos`, or nothing.
std::optional<char32_t> markAt(std::string_view text, std::size_t pos) {
    if (pos == text.size())
        return std::nullopt;
    const Utf8Sequence sequence = decodeUtf8(text, pos);
    if (sequence.length == 0 || sequence.codePoint < kFirstMark || sequence.codePoint > kLastMark)
        return std::nullopt;
    return sequence.codePoint;
}

// The tone marks U+0340 and U+0341 are canonically the grave and the acute.
constexpr char32_t kGraveToneMark = 0x0340;
constexpr char32_t kAcuteToneMark = 0x0341;

std::optional<char32_t> composedOf(char base, char32_t mark) {
    if (mark == kGraveToneMark || mark == kAcuteToneMark)
        mark = mark - kGraveToneMark + 0x0300;
    for (const MarkCompositions& c : kCompositions)
        if (c.mark == mark)
            if (const std::size_t at = c.bases.find(base); at != std::string_view::npos)
                return c.composed[at];
    return std::nullopt;
}

// Whether `text` holds a lead byte of a combining mark, in one pass, 64 bytes at a time where
// the processor can: most texts have none, and are then left as they are.
bool holdsMarkLead(std::string_view text) {
    static_assert(isCombiningMarkLead(kFirstMarkLead) &&
                  isCombiningMarkLead(static_cast<unsigned char>(kFirstMarkLead + 1)));
    std::size_t pos = 0;
#if defined(__SSE2__)
    constexpr std::size_t kBlock = 64;
    const __m128i evenLead = _mm_set1_epi8(static_cast<char>(~1));
    const __m128i lead = _mm_set1_epi8(static_cast<char>(kFirstMarkLead));
    for (; text.size() - pos >= kBlock; pos += kBlock) {
        __m128i found = _mm_setzero_si128();
        for (std::size_t i = 0; i < kBlock; i += 16) {
            const __m128i v =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos + i));
            found = _mm_or_si128(found, _mm_cmpeq_epi8(_mm_and_si128(v, evenLead), lead));
        }
        if (_mm_movemask_epi8(found) != 0)
            return true;
    }
#endif
    return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(),
                       [](char c) { return isCombiningMarkLead(static_cast<unsigned char>(c)); });
}

} // namespace

std::string_view composeAccents(std::string_view text, std::string& storage) {
    if (!holdsMarkLead(text))
        return text;
    storage.clear();
    storage.reserve(text.size());
    std::size_t copied = 0; // text before this is in storage
    for (std::size_t pos = 1; pos < text.size(); ++pos) {
        const std::optional<char32_t> mark = markAt(text, pos);
        if (!mark || markAt(text, pos + 2))
            continue;
        const std::optional<char32_t> composed = composedOf(text[pos - 1], *mark);
        if (!composed)
            continue;
        storage.append(text.substr(copied, pos - 1 - copied));
        storage.append(utf8OfCode(*toWindows1252(*composed)));
        copied = pos + 2;
        ++pos;
    }
    storage.append(text.substr(copied));
    return storage;
}

} // namespace talvirance
