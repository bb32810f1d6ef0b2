#pragma once

// Reading back the codes that write each letter as a group of signs followed by backslashes
// (Morse, binary, numbers): the layout of groups and separators, the same for every code;
// groupreader.h reads a code with what its groups stand for.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvirance {

// A group that stands for no letter or digit of the code being read.
struct UnknownGroup {
    std::string group;  // as written in the code
    std::size_t offset; // byte offset of its first character in the code
    std::size_t index;  // its rank among all the groups of the code, from 0
};

// How many unknown groups a DecodeResult lists; its count goes on beyond.
inline constexpr std::size_t kListedUnknownGroups = 1000;

// Where a signal that ends the message stopped the reading while groups still followed it.
struct EndOfMessage {
    std::size_t signalOffset; // byte offset of the signal
    std::size_t unreadOffset; // byte offset of the first group not read
};

// What a reading guessed of how the code was written, each to be said to the user.
struct ReadingGuesses {
    bool blankLetters = false;  // letters by one blank, words by any other run (BlankEndsLetter)
    bool lookAlikes = false;    // typographic dots, dashes, spaces or digits read as ours
    bool invisibles = false;    // byte order mark, zero-width characters, soft hyphens dropped
    bool quotes = false;        // quotes around the code dropped
    bool doubledDashes = false; // "–" and "—" read as "--"
    bool spoken = false;        // syllables read as dots and dashes
    bool asciiBytes = false;    // binary read as bytes of ASCII text
    bool paddedRanks = false;   // binary read as ranks padded to 5 digits

    void add(const ReadingGuesses& other) {
        blankLetters |= other.blankLetters;
        lookAlikes |= other.lookAlikes;
        invisibles |= other.invisibles;
        quotes |= other.quotes;
        doubledDashes |= other.doubledDashes;
        spoken |= other.spoken;
        asciiBytes |= other.asciiBytes;
        paddedRanks |= other.paddedRanks;
    }
};

struct DecodeResult {
    std::string text;
    std::size_t unknownCount = 0;
    // The first kListedUnknownGroups unknown groups, in the order of the code.
    std::vector<UnknownGroup> unknownGroups;
    std::optional<EndOfMessage> endedEarly;
    ReadingGuesses guesses;
};

// The bytes that separate groups: backslashes, blanks (space, tab), slashes, vertical bars and
// line breaks (CR, LF). Every other byte, those of UTF-8 sequences included, is part of a
// group.
inline constexpr std::string_view kGroupSeparators = "\\ \t/|\r\n";

// A table, looked up once per byte by the readers.
inline constexpr std::array<bool, 256> kIsGroupSeparator = [] {
    std::array<bool, 256> table{};
    for (const char c : kGroupSeparators)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

constexpr bool isGroupSeparator(char c) {
    return kIsGroupSeparator[static_cast<unsigned char>(c)];
}

// The end of the piece of `code` that holds `pos`: the first byte from `pos` on that is a
// separator, or with `separators` the first that is not; code.size() when there is none.
inline std::size_t pieceEnd(std::string_view code, std::size_t pos, bool separators) {
    while (pos < code.size() && isGroupSeparator(code[pos]) == separators)
        ++pos;
    return pos;
}

// Splits `code` into its groups and the runs of separators between them, first to last:
// onGroup(group, offset of its first byte) and onSeparators(run).
template <class OnGroup, class OnSeparators>
void forEachPiece(std::string_view code, OnGroup&& onGroup, OnSeparators&& onSeparators) {
    std::size_t pos = 0;
    while (pos < code.size()) {
        const bool separator = isGroupSeparator(code[pos]);
        const std::size_t end = pieceEnd(code, pos + 1, separator);
        const std::string_view piece = code.substr(pos, end - pos);
        if (separator)
            onSeparators(piece);
        else
            onGroup(piece, pos);
        pos = end;
    }
}

// How the runs of separators without backslashes are read. LineEndsWord: a single line break
// ends a word (words or sentences written one per line). LineEndsLetter: the code is laid out
// one letter per line, as some tools write Morse, and a line break ends a letter.
// BlankEndsLetter: letters are separated by one blank, as people write Morse on the web, and
// every other run ("/", "  ", " | ", a tab) ends a word.
enum class LineLayout { LineEndsWord, LineEndsLetter, BlankEndsLetter };

// LineEndsLetter when every run of separators between two groups that holds no backslash
// holds a line break, and there is at least one such run; else BlankEndsLetter when a run of
// exactly one blank comes before the first run that LineEndsWord reads as the end of a letter
// and that is not one blank (the first run on which the two layouts differ); LineEndsWord
// otherwise. Linear.
LineLayout lineLayoutOf(std::string_view code);

// What the runs of one part of a code tell of its layout, for a code read part by part.
struct LayoutEvidence {
    bool lineRuns = false;    // a run between two groups, without backslashes, with a line break
    bool wordRun = false;     // such a run without a line break: the layout is not LineEndsLetter
    bool singleBlank = false; // a run of exactly one space between two groups
    // Whether the first run on which LineEndsWord and BlankEndsLetter differ came after a
    // single blank; unknown until such a run is seen.
    std::optional<bool> blankLetters;
};

// The evidence of `part`, a code or a part of one that starts at its start or at a group;
// with `groupFollows`, its last run is followed by a group and counts too. `before` is the
// evidence of the parts before it, which it goes on from.
LayoutEvidence layoutEvidenceOf(std::string_view part, bool groupFollows,
                                const LayoutEvidence& before = {});

// The layout that `evidence` of a whole code tells.
LineLayout layoutOfEvidence(const LayoutEvidence& evidence);

// Whether `code` holds a separator other than a backslash: without one, its evidence is
// empty. The program's own codes hold none.
bool holdsLayoutSeparator(std::string_view code);

// The start of the last group of `code` that follows a separator, 0 when there is none: a
// code cut there is read part by part as it is read whole.
std::size_t lastGroupStart(std::string_view code);

// The layout of a code, given or worked out by lineLayoutOf() the first time it is asked for:
// only runs without backslashes need it, and the program's own codes have none.
class CodeLayout {
public:
    explicit CodeLayout(std::string_view code)
        : code_(code) {}
    explicit CodeLayout(LineLayout known)
        : layout_(known) {}

    LineLayout get() {
        if (!layout_)
            layout_ = lineLayoutOf(code_);
        return *layout_;
    }
    // The layout, when it was asked for or given.
    std::optional<LineLayout> known() const { return layout_; }

private:
    std::string_view code_;
    std::optional<LineLayout> layout_;
};

// What a run of separators ends. A run holding backslashes ends a letter with one, a word with
// two and a sentence with three or more; the other characters of such a run are ignored. A run
// without backslashes, the layout of other tools, ends a word when it holds three blanks or
// more, two slashes or more, a slash and a blank, two vertical bars or more ("||", "|/|"), or a
// line break, and else ends a letter (a blank, a slash, a "|"); it ends a sentence when it
// holds two slashes or more and a blank (" // ", the international look). With LineEndsLetter,
// a line break alone ends a letter, and it takes a slash or a blank line (two line breaks,
// with blanks between them or not) to end a word; with BlankEndsLetter, one blank ends a
// letter and every other run a word. CR LF is one line break.
enum class GroupBreak { Letter, Word, Sentence };
GroupBreak breakOfRun(std::string_view run, LineLayout layout = LineLayout::LineEndsWord);

// The first `maxBytes` bytes of `code` (all of it when no longer), cut just after the last
// separator among them so that no group is split; without one, cut before the continuation
// bytes of a UTF-8 sequence so that no character is split.
std::string_view leadingGroups(std::string_view code, std::size_t maxBytes);

// What a group stands for: its text, or the end of the message.
struct GroupMeaning {
    std::string_view text;
    bool endsMessage = false;
};

} // namespace talvirance
