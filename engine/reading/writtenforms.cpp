/*
 * Recognises how a Morse or binary code was typed and rewrites it into plain signs and separators.
 * writtenFormOf() decides the form once from the start of the code, using a CodeRewriter that maps
 * characters only. A CodeRewriter built with that form then works in two stages on each part:
 * rewriteCharacters() fills mapped_ from the written bytes, and rewriteGroups() appends to out_
 * from mapped_. Each stage has its own OffsetMap, and writtenOffset() chains the two. The parts
 * given to rewrite() must come in order, because the counts of bytes done and the text carried
 * over in out_ link one call to the next.
 */
#include "engine/reading/writtenforms.h"

#include "engine/text/utf8sequence.h"

#include <algorithm>
#include <array>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace talvirance {

namespace {

// The bytes of the program's codes in every look, and the separators of other tools.
constexpr std::string_view kOwnBytes = ".-01\\ \t/|\r\n";

// Indexed by unsigned char, so that the bytes of a multi-byte UTF-8 character, 0x80 and above,
// land in the upper half of the table and not at a negative index.
constexpr std::array<bool, 256> kIsOwnByte = [] {
    std::array<bool, 256> table{};
    for (const char c : kOwnBytes)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// The bytes the program writes its codes with, in every look.
constexpr std::array<bool, 256> kIsProgramByte = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view(".-01\\"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool bytesOnly(const std::array<bool, 256>& allowed, const char* bytes, std::size_t size) {
    // The whole range is read even after a byte that is not allowed, which keeps the loop free of
    // exits. An empty range gives true.
    unsigned others = 0;
    for (std::size_t i = 0; i < size; ++i)
        others |= allowed[static_cast<unsigned char>(bytes[i])] ? 0u : 1u;
    return others == 0;
}

bool ownBytesOnly(const char* bytes, std::size_t size) {
    return bytesOnly(kIsOwnByte, bytes, size);
}

// What a character is rewritten as, and why.
enum class Change { None, LookAlike, Invisible, DoubledDash };

// `text` views a string literal, so it stays valid after rewrittenOf() returns. An empty `text`
// means the character is dropped.
struct Rewritten {
    std::string_view text;
    Change change = Change::None;
};

// Opening and closing quotes are neither told apart nor paired: rewriteCharacters() drops one at
// either end whatever stands at the other.
bool isQuote(char32_t c) {
    switch (c) {
    case U'"':
    case U'\'':
    case U'`':
    case U'«':
    case U'»':
    case U'‹':
    case U'›':
    case U'“':
    case U'”':
    case U'„':
    case U'‟':
    case U'‘':
    case U'’':
    case U'‚':
    case U'‛':
        return true;
    default:
        return false;
    }
}

// The two dashes whose reading depends on `doubledDashes` in rewrittenOf(); its other look-alikes
// of the dash always give a single "-".
bool isLongDash(char32_t c) {
    return c == U'–' || c == U'—';
}

// The look-alikes of the signs and separators, as word processors, phones and web pages write
// them; nothing for a character that stays.
std::optional<Rewritten> rewrittenOf(char32_t c, bool doubledDashes) {
    switch (c) {
    case U'·':
    case U'•':
    case U'⋅':
    case U'∙':
    case U'・':
    case U'･':
    case U'．':
    case U'․':
    case U'●':
        return Rewritten{".", Change::LookAlike};
    case U'…':
        return Rewritten{"...", Change::LookAlike};
    case U'‥':
        return Rewritten{"..", Change::LookAlike};
    case U'–':
    case U'—':
        return doubledDashes ? Rewritten{"--", Change::DoubledDash}
                             : Rewritten{"-", Change::LookAlike};
    case U'_':
    case U'−':
    case U'‐':
    case U'‑':
    case U'‒':
    case U'―':
    case U'⁃':
    case U'－':
    case U'﹣':
    case U'＿':
        return Rewritten{"-", Change::LookAlike};
    case U'０':
        return Rewritten{"0", Change::LookAlike};
    case U'１':
        return Rewritten{"1", Change::LookAlike};
    case U'／':
    case U'∕':
    case U'⁄':
        return Rewritten{"/", Change::LookAlike};
    case U'＼':
        return Rewritten{"\\", Change::LookAlike};
    case U'｜':
        return Rewritten{"|", Change::LookAlike};
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
        return Rewritten{"\n", Change::LookAlike};
    case U'\u00A0':
    case U'\u1680':
    case U'\u202F':
    case U'\u205F':
    case U'\u3000':
        return Rewritten{" ", Change::LookAlike};
    case U'\u00AD':
    case U'\u180E':
    case U'\u200B':
    case U'\u200C':
    case U'\u200D':
    case U'\u200E':
    case U'\u200F':
    case U'\u2060':
    case U'\uFEFF':
        return Rewritten{"", Change::Invisible};
    default:
        // The spaces of various widths, U+2000 to U+200A. The characters right after them, U+200B
        // to U+200F, were caught above as invisible.
        if (c >= U'\u2000' && c <= U'\u200A')
            return Rewritten{" ", Change::LookAlike};
        return std::nullopt;
    }
}

struct CharAt {
    char32_t c;
    std::size_t length;
};

CharAt charAt(std::string_view text, std::size_t pos) {
    // The length returned is never 0, so the loops that advance by it always end, even on bytes
    // that are not UTF-8.
    const Utf8Sequence sequence = decodeUtf8(text, pos);
    // A byte that starts no character stays as it is.
    return sequence.length == 0 ? CharAt{U'\uFFFD', 1}
                                : CharAt{sequence.codePoint, sequence.length};
}

// Blanks and invisible characters, which may stand between a quote and the end of the code.
bool isBlankOrInvisible(char32_t c) {
    if (c == U' ' || c == U'\t' || c == U'\r' || c == U'\n')
        return true;
    const std::optional<Rewritten> rewritten = rewrittenOf(c, false);
    return rewritten && (rewritten->text.empty() || rewritten->text == " ");
}

// The spoken syllables, by their sign.
constexpr std::array<std::string_view, 4> kDotSyllables = {"tit", "dit", "ti", "di"};
constexpr std::array<std::string_view, 6> kDashSyllables = {"tah", "taa", "dah", "daw", "ta", "da"};

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Only the word is lowered before the comparison, so the syllable tables must stay in lower case.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The signs of `word` read as syllables ("titah" is ".-"), appended to `signs`; false when it
// is not made of syllables.
bool appendSyllables(std::string_view word, std::string& signs) {
    // The end of a successful reading: the recursion has used up every letter.
    if (word.empty())
        return true;
    const auto tryAll = [&](const auto& syllables, char sign) {
        for (const std::string_view syllable : syllables) {
            if (word.size() < syllable.size())
                continue;
            bool same = true;
            for (std::size_t i = 0; i < syllable.size(); ++i)
                same = same && lower(word[i]) == syllable[i];
            if (!same)
                continue;
            // The sign is taken back when the rest of the word does not read, so `signs` is as it
            // was on entry whenever the result is false. In "titah", "tit" leaves "ah", which
            // fails; "ti" then leaves "tah", a dash, and the result is ".-".
            const std::size_t size = signs.size();
            signs.push_back(sign);
            if (appendSyllables(word.substr(syllable.size()), signs))
                return true;
            signs.resize(size);
        }
        return false;
    };
    return tryAll(kDotSyllables, '.') || tryAll(kDashSyllables, '-');
}

// Separators of spoken forms: what a run of them between two syllables ends in `form`. 0
// joins, 1 ends a letter, 2 a word; nothing when the run holds something else.
std::optional<std::size_t> spokenBreak(std::string_view run, const WrittenForm& form) {
    const bool joined = form.syllablesJoined;
    std::size_t blanks = 0;
    std::size_t lineBreaks = 0;
    bool marks = false;    // , ; .
    bool wordMark = false; // / |
    for (std::size_t i = 0; i < run.size(); ++i) {
        switch (run[i]) {
        case ' ':
        case '\t':
            ++blanks;
            break;
        case '\n':
            ++lineBreaks;
            break;
        case '\r':
            // A "\r\n" counts as one line break, at its '\n'; a '\r' counts here only when no '\n'
            // follows it in the run.
            lineBreaks += i + 1 == run.size() || run[i + 1] != '\n';
            break;
        case ',':
        case ';':
        case '.':
        case '\\':
            marks = true;
            break;
        case '/':
        case '|':
            wordMark = true;
            break;
        case '-':
            break;
        default:
            return std::nullopt;
        }
    }
    // Syllables by one blank, letters by a few more: those of the start tell how many.
    if (!joined && blanks == run.size() && blanks >= 2)
        return blanks <= form.letterBlanks ? 1 : 2;
    // The strongest break wins, so the tests go from word to letter to none: " / " ends a word
    // although its two blanks alone would end a letter, and " - " ends a letter by its two blanks.
    if (wordMark || lineBreaks >= 2 || blanks >= 3)
        return 2;
    if (marks || lineBreaks == 1 || blanks == 2)
        return 1;
    if (blanks == 1)
        return joined ? 1 : 0;
    return 0; // hyphens alone
}

bool isBinaryGroup(std::string_view group) {
    return group.find_first_not_of("01") == group.npos;
}

// Calls `each(group)` for each group of `code`.
template <class Each> void forEachGroup(std::string_view code, Each&& each) {
    forEachPiece(
        code, [&](std::string_view group, std::size_t) { each(group); }, [](std::string_view) {});
}

// The rank of a group of five digits padded with zeros, 0 when it is none.
bool isPaddedRank(std::string_view group) {
    // The size test comes first, so that group[0] is not read from an empty group.
    if (group.size() != 5 || group[0] != '0' || !isBinaryGroup(group))
        return false;
    unsigned rank = 0;
    for (const char digit : group)
        rank = 2 * rank + (digit == '1' ? 1u : 0u);
    // "00101" gives 5 and passes, "00000" gives 0 and does not. A group that passes thus holds a
    // '1', which rewriteGroups() relies on to find where the padding ends.
    return rank >= 1 && rank <= 26;
}

BinaryForm binaryFormOf(std::string_view code) {
    std::size_t groups = 0;
    bool bytes7 = true;
    bool bytes8 = true;
    bool padded = true;
    bool someZeroLed = false;
    forEachGroup(code, [&](std::string_view group) {
        ++groups;
        const bool binary = isBinaryGroup(group);
        bytes7 = bytes7 && binary && group.size() == 7;
        // A multiple of 8 also takes bytes written without a blank between them: 16 digits are two
        // bytes.
        bytes8 = bytes8 && binary && !group.empty() && group.size() % 8 == 0;
        // A group of five digits that starts with '1' looks the same padded or not, so it is
        // accepted but proves nothing; only a group led by a zero shows padding, hence
        // `someZeroLed`.
        padded = padded && binary && group.size() == 5 && (group[0] == '1' || isPaddedRank(group));
        someZeroLed = someZeroLed || (binary && group[0] == '0');
    });
    // Without any group the flags above keep their initial true, and the code would pass for ASCII
    // bytes.
    if (groups == 0)
        return BinaryForm::Ranks;
    if (bytes7 || bytes8)
        return BinaryForm::AsciiBytes;
    return padded && someZeroLed ? BinaryForm::PaddedRanks : BinaryForm::Ranks;
}

} // namespace

bool holdsOnlyOwnSigns(std::string_view code) {
    std::size_t pos = 0;
#if defined(__SSE2__)
    // '-' '.' '/' '0' '1' follow each other: one comparison for the five. With the backslash,
    // they are all the program's own codes hold; the blanks and line breaks of other layouts
    // are looked for only in the blocks that hold something else.
    const __m128i rangeStart = _mm_set1_epi8('-');
    const __m128i rangeLast = _mm_set1_epi8(4);
    const __m128i backslash = _mm_set1_epi8('\\');
    const auto signsOrBackslashes = [&](__m128i v) {
        // The subtraction wraps, so a byte below '-' becomes a large unsigned offset: ',' gives
        // 255, while '-' gives 0 and '1' gives 4. SSE2 has no unsigned "less or equal" for bytes;
        // an offset equal to its minimum with 4 is one of at most 4.
        const __m128i offset = _mm_sub_epi8(v, rangeStart);
        return _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(offset, rangeLast), offset),
                            _mm_cmpeq_epi8(v, backslash));
    };
    for (; pos + 64 <= code.size(); pos += 64) {
        const char* block = code.data() + pos;
        __m128i own = _mm_set1_epi8(-1);
        for (std::size_t i = 0; i < 64; i += 16)
            own = _mm_and_si128(own, signsOrBackslashes(_mm_loadu_si128(
                                         reinterpret_cast<const __m128i*>(block + i))));
        // A block that fails the quick test may still hold only own bytes, such as a blank or a
        // line break, so the table decides before the code is refused.
        if (_mm_movemask_epi8(own) != 0xFFFF && !ownBytesOnly(block, 64))
            return false;
    }
#endif
    // The last bytes, fewer than 64 after the block loop, or the whole code without SSE2.
    return ownBytesOnly(code.data() + pos, code.size() - pos);
}

bool holdsOnlyProgramBytes(std::string_view code) {
    std::size_t pos = 0;
#if defined(__SSE2__)
    // '-' '.' '/' '0' '1' follow each other: one comparison for the five, the slash taken out.
    const __m128i rangeStart = _mm_set1_epi8('-');
    const __m128i rangeLast = _mm_set1_epi8(4);
    const __m128i slash = _mm_set1_epi8('/');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; pos + 64 <= code.size(); pos += 64) {
        __m128i own = _mm_set1_epi8(-1);
        for (std::size_t i = 0; i < 64; i += 16) {
            const __m128i v =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(code.data() + pos + i));
            const __m128i offset = _mm_sub_epi8(v, rangeStart);
            // The range of five takes in the slash, which this test must refuse; andnot clears its
            // lanes.
            const __m128i sign = _mm_andnot_si128(
                _mm_cmpeq_epi8(v, slash), _mm_cmpeq_epi8(_mm_min_epu8(offset, rangeLast), offset));
            own = _mm_and_si128(own, _mm_or_si128(sign, _mm_cmpeq_epi8(v, backslash)));
        }
        // Here the masks cover exactly the bytes of kIsProgramByte, so a block that fails needs no
        // second look at the table.
        if (_mm_movemask_epi8(own) != 0xFFFF)
            return false;
    }
#endif
    return bytesOnly(kIsProgramByte, code.data() + pos, code.size() - pos);
}

WrittenForm writtenFormOf(std::string_view start, bool binaryRanks) {
    WrittenForm form;
    // Such a code has no letters to read as syllables and no look-alikes, so only the grouping of
    // its digits remains to be decided.
    if (holdsOnlyOwnSigns(start)) {
        if (binaryRanks)
            form.binary = binaryFormOf(start);
        return form;
    }
    // Autocorrection turns "--" into a long dash and leaves a dash alone as it is: both then
    // show.
    bool longDashes = false;
    bool otherDashes = false;
    for (std::size_t pos = 0; pos < start.size();) {
        const CharAt at = charAt(start, pos);
        if (isLongDash(at.c))
            longDashes = true;
        else if (const std::optional<Rewritten> rewritten = rewrittenOf(at.c, false);
                 at.c == U'-' || (rewritten && rewritten->text == "-"))
            otherDashes = true;
        pos += at.length;
    }
    // In "– -" the two kinds of dash must differ, so the long one is "--". When only long dashes
    // show, each is read as a single "-".
    form.doubledDashes = longDashes && otherDashes;

    // This form is neither spoken nor padded, so rewriteGroups() copies the characters through
    // unchanged, and `last` set to true means nothing is held back. The tests below therefore see
    // the quotes dropped and the look-alikes already replaced.
    WrittenForm charactersOnly;
    charactersOnly.doubledDashes = form.doubledDashes;
    CodeRewriter characters(charactersOnly, false);
    const std::string mapped(characters.rewrite(start, true));
    // Spoken when its words are syllables, nearly all of them.
    std::size_t syllableWords = 0;
    std::size_t otherWords = 0;
    for (std::size_t pos = 0; pos < mapped.size();) {
        if (!isAsciiLetter(mapped[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < mapped.size() && isAsciiLetter(mapped[end]))
            ++end;
        std::string signs;
        if (appendSyllables(std::string_view(mapped).substr(pos, end - pos), signs)) {
            ++syllableWords;
            // Joined syllables show either as a hyphen directly between two letters, as in
            // "ti-ta", or as one word that gives several signs, as in "tita".
            const bool hyphen =
                end + 1 < mapped.size() && mapped[end] == '-' && isAsciiLetter(mapped[end + 1]);
            form.syllablesJoined = form.syllablesJoined || hyphen || signs.size() > 1;
        } else {
            ++otherWords;
        }
        pos = end;
    }
    // At most one other word for four syllable words: 8 syllable words allow 2 others, 3 allow
    // none.
    form.spoken = syllableWords > 0 && otherWords * 4 <= syllableWords;
    std::optional<std::size_t> fewestBlanks;
    for (std::size_t pos = 0; pos < mapped.size();) {
        std::size_t end = pos;
        while (end < mapped.size() && (mapped[end] == ' ' || mapped[end] == '\t'))
            ++end;
        // Only runs between two letters count, so blanks at the ends or around a slash do not
        // lower the number. The tests on `pos` and `end` come before the reads of the neighbouring
        // characters.
        if (end - pos >= 2 && pos > 0 && end < mapped.size() && isAsciiLetter(mapped[pos - 1]) &&
            isAsciiLetter(mapped[end]))
            fewestBlanks = std::min(fewestBlanks.value_or(end - pos), end - pos);
        pos = end == pos ? pos + 1 : end;
    }
    form.letterBlanks = fewestBlanks.value_or(form.letterBlanks);
    // Words that happen to be syllables in a code that is not spoken must not leave this flag set.
    form.syllablesJoined = form.spoken && form.syllablesJoined;
    // Tested on the mapped text, so that full-width digits count as 0 and 1.
    if (binaryRanks && !form.spoken)
        form.binary = binaryFormOf(mapped);
    return form;
}

void OffsetMap::add(std::size_t rewritten, std::size_t written) {
    // An anchor holds a pair of offsets and fixes the shift from there to the next anchor. Calls
    // must come with `rewritten` never decreasing, since written() searches the anchors as a
    // sorted list.
    if (!anchors_.empty()) {
        auto& [lastRewritten, lastWritten] = anchors_.back();
        // The shift is the same as the last anchor's, so no new one is needed. Comparing sums
        // avoids subtracting unsigned offsets, which could wrap.
        if (rewritten + lastWritten == written + lastRewritten)
            return;
        // Dropped text ends at the rewritten offset where it started. The later call wins, so the
        // offset points after the dropped text: a leading “ of 3 bytes calls add(0, 0), then
        // add(0, 3), and offset 0 gives 3.
        if (lastRewritten == rewritten) {
            lastWritten = written;
            return;
        }
    } else if (rewritten == written) {
        return;
    }
    anchors_.emplace_back(rewritten, written);
}

std::size_t OffsetMap::written(std::size_t rewritten) const {
    const auto after = std::upper_bound(
        anchors_.begin(), anchors_.end(), rewritten,
        [](std::size_t offset, const auto& anchor) { return offset < anchor.first; });
    // Before the first anchor the two texts are the same, byte for byte.
    if (after == anchors_.begin())
        return rewritten;
    // The last anchor at or before the offset applies. After a leading "·", 2 bytes rewritten as
    // 1, the anchor is (1, 2), and offset 5 gives 2 + (5 - 1) = 6.
    const auto& [anchorRewritten, anchorWritten] = *(after - 1);
    return anchorWritten + (rewritten - anchorRewritten);
}

void OffsetMap::forgetBefore(std::size_t rewritten) {
    const auto after = std::upper_bound(
        anchors_.begin(), anchors_.end(), rewritten,
        [](std::size_t offset, const auto& anchor) { return offset < anchor.first; });
    // The anchor before `rewritten` still tells its offsets; erasing in bulk keeps it linear.
    const auto kept = after == anchors_.begin() ? after : after - 1;
    // Erasing waits until more than half of the anchors are stale, so the moves stay in proportion
    // to the anchors added. The anchor kept means the list is never emptied here; an empty list
    // would stand for no shift at all.
    if (static_cast<std::size_t>(kept - anchors_.begin()) * 2 > anchors_.size())
        anchors_.erase(anchors_.begin(), kept);
}

void CodeRewriter::rewriteCharacters(std::string_view part, bool last) {
    mapped_.clear();
    const bool first = !started_;
    started_ = true;
    // No anchor is needed: the bytes are copied one for one, so the shift of the last anchor still
    // holds. Quotes are not own bytes, so none is passed over here.
    if (holdsOnlyOwnSigns(part)) {
        mapped_.assign(part);
        return;
    }
    // The quotes around the code, after and before its blanks.
    std::size_t dropFirst = part.size();
    std::size_t dropLast = part.size();
    if (first || last) {
        std::optional<std::size_t> firstSeen;
        std::optional<std::size_t> lastSeen;
        for (std::size_t pos = 0; pos < part.size();) {
            const CharAt at = charAt(part, pos);
            if (!isBlankOrInvisible(at.c)) {
                firstSeen = firstSeen.value_or(pos);
                lastSeen = pos;
            }
            pos += at.length;
        }
        if (first && firstSeen && isQuote(charAt(part, *firstSeen).c))
            dropFirst = *firstSeen;
        // When the only visible character is a quote, it is both first and last; the test against
        // `dropFirst` keeps it from being taken twice.
        if (last && lastSeen && *lastSeen != dropFirst && isQuote(charAt(part, *lastSeen).c))
            dropLast = *lastSeen;
    }
    for (std::size_t pos = 0; pos < part.size();) {
        const CharAt at = charAt(part, pos);
        std::string_view text = part.substr(pos, at.length);
        if (pos == dropFirst || pos == dropLast) {
            text = {};
            guesses_.quotes = true;
        } else if (const std::optional<Rewritten> rewritten =
                       rewrittenOf(at.c, form_.doubledDashes)) {
            text = rewritten->text;
            guesses_.lookAlikes |= rewritten->change == Change::LookAlike;
            guesses_.invisibles |= rewritten->change == Change::Invisible;
            guesses_.doubledDashes |= rewritten->change == Change::DoubledDash;
        }
        // Both ends of a character whose length changes are anchored, so offsets after it are
        // right again. "…" is 3 bytes in UTF-8 and gives "...", so it needs no anchor.
        if (keepOffsets_ && text.size() != at.length) {
            mappedToWritten_.add(mappedDone_ + mapped_.size(), writtenDone_ + pos);
            mappedToWritten_.add(mappedDone_ + mapped_.size() + text.size(),
                                 writtenDone_ + pos + at.length);
        }
        mapped_.append(text);
        pos += at.length;
    }
}

void CodeRewriter::rewriteGroups(std::string_view mapped, std::size_t mappedStart) {
    // Puts `text` for the bytes of `mapped` from `pos`, `size` of them.
    const auto put = [&](std::size_t pos, std::size_t size, std::string_view text) {
        // `outDone_` counts the bytes already returned and out_ starts with the text carried over,
        // so their sum is the offset from the start of the rewritten code.
        if (keepOffsets_ && text.size() != size) {
            outToMapped_.add(outDone_ + out_.size(), mappedStart + pos);
            outToMapped_.add(outDone_ + out_.size() + text.size(), mappedStart + pos + size);
        }
        out_.append(text);
    };
    if (form_.spoken) {
        for (std::size_t pos = 0; pos < mapped.size();) {
            // The text is cut into alternating runs of letters and of everything else. With
            // syllables joined, "ti-ta ti" gives ".", nothing, "-", one backslash and ".". Words
            // that are not syllables, and runs that spokenBreak() does not know, are copied as
            // they are.
            const bool letters = isAsciiLetter(mapped[pos]);
            std::size_t end = pos;
            while (end < mapped.size() && isAsciiLetter(mapped[end]) == letters)
                ++end;
            const std::string_view piece = mapped.substr(pos, end - pos);
            std::string signs;
            if (letters && appendSyllables(piece, signs)) {
                put(pos, piece.size(), signs);
                guesses_.spoken = true;
            } else if (const std::optional<std::size_t> ends =
                           letters ? std::nullopt : spokenBreak(piece, form_)) {
                // Takes the first 0, 1 or 2 of the two backslashes in the literal: joined, end of
                // letter, end of word.
                put(pos, piece.size(), std::string_view("\\\\", *ends));
            } else {
                put(pos, piece.size(), piece);
            }
            pos = end;
        }
        return;
    }
    if (form_.binary == BinaryForm::PaddedRanks) {
        forEachPiece(
            mapped,
            [&](std::string_view group, std::size_t pos) {
                if (!isPaddedRank(group))
                    return put(pos, group.size(), group);
                // "00101" has two zeros to drop and leaves "101". They are put as a piece of their
                // own, so that the offset of the first '1' leads to that digit and not to the
                // padding.
                const std::size_t zeros = group.find('1');
                put(pos, zeros, {});
                put(pos + zeros, group.size() - zeros, group.substr(zeros));
                guesses_.paddedRanks = true;
            },
            [&](std::string_view run) {
                // The position of a separator run is found from its pointer, so the run must be a
                // view into `mapped`.
                put(static_cast<std::size_t>(run.data() - mapped.data()), run.size(), run);
            });
        return;
    }
    out_.append(mapped);
}

std::string_view CodeRewriter::rewrite(std::string_view part, bool last) {
    rewriteCharacters(part, last);
    rewriteGroups(mapped_, mappedDone_);
    // The counts move on only after both stages, which use them as the offsets where this part
    // starts.
    writtenDone_ += part.size();
    mappedDone_ += mapped_.size();
    // What follows the cut may be a group that the next part continues, so it stays in out_ and is
    // returned with that part. With a cut at 0, nothing is returned yet.
    const std::size_t cut = last ? out_.size() : lastGroupStart(out_);
    outDone_ += cut;
    if (cut == out_.size()) {
        // When all is ready, the buffers are exchanged instead of copied, and each keeps its
        // memory for the next call.
        ready_.swap(out_);
        out_.clear();
        return ready_;
    }
    ready_.assign(out_, 0, cut);
    out_.erase(0, cut);
    return ready_;
}

std::string_view CodeRewriter::rewriteApart(std::string_view part, bool start, bool end) {
    // Makes rewriteCharacters() look for an opening quote only in the part that starts the code,
    // whatever this object rewrote before.
    started_ = !start;
    rewriteCharacters(part, end);
    rewriteGroups(mapped_, mappedDone_);
    // The whole result is returned, with no cut at a group, so out_ is left empty. The counts of
    // bytes done do not move, so writtenOffset() has no meaning for parts rewritten this way.
    out_.swap(ready_);
    out_.clear();
    return ready_;
}

std::size_t CodeRewriter::writtenOffset(std::size_t rewritten) const {
    // The stages are undone in reverse: from the output to the mapped characters, then to the
    // written bytes.
    return mappedToWritten_.written(outToMapped_.written(rewritten));
}

void CodeRewriter::forgetBefore(std::size_t rewritten) {
    // The first map is keyed by offsets in the mapped text, so the limit is translated before it
    // is used there.
    mappedToWritten_.forgetBefore(outToMapped_.written(rewritten));
    outToMapped_.forgetBefore(rewritten);
}

std::vector<std::string> guessNotes(const ReadingGuesses& guesses) {
    // The order of the tests is the order of the sentences. CodeRewriter does not set
    // `blankLetters` or `asciiBytes` itself; they count here only if the caller has set them in
    // `guesses`.
    std::vector<std::string> notes;
    if (guesses.lookAlikes)
        notes.emplace_back("Signes typographiques lus comme points, traits ou espaces.");
    if (guesses.doubledDashes)
        notes.emplace_back(
            "« – » et « — » lus comme deux traits (correction automatique de « -- »).");
    if (guesses.invisibles)
        notes.emplace_back("Caractères invisibles ignorés.");
    if (guesses.quotes)
        notes.emplace_back("Guillemets autour du code ignorés.");
    if (guesses.spoken)
        notes.emplace_back("Forme parlée lue : ti, di, dit = point ; ta, da, dah, daw = trait.");
    if (guesses.blankLetters)
        notes.emplace_back("Disposition devinée : lettres séparées par une espace, mots par « / », "
                           "« | », deux espaces ou une tabulation.");
    if (guesses.asciiBytes)
        notes.emplace_back("Binaire lu comme des octets ASCII.");
    if (guesses.paddedRanks)
        notes.emplace_back("Binaire lu en rangs sur 5 chiffres.");
    return notes;
}

} // namespace talvirance
