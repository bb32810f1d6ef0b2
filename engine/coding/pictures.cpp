/*
 * Turns a message into the signs of a picture code in two stages, and reads Braille patterns back
 * into text. First pictureRule() decides what one character becomes, and forEachPictureChar()
 * applies it along the composed, trimmed message, for pictureText() or for a caller's own
 * callback. Then pictureSigns() turns that text into signs, adding those that no character stands
 * for, such as number and capital signs. The second stage expects the text of the first:
 * characters without a rule of their own are already gone by then. brailleText() and readBraille()
 * convert between Braille signs, Unicode patterns and plain text, and share no state.
 */
#include "engine/coding/pictures.h"

#include "engine/text/compose.h"
#include "engine/text/utf8.h"
#include "engine/text/utf8sequence.h"
#include "engine/text/windows1252.h"

#include <array>

namespace talvirance {

namespace {

// Windows-1252 codes of the letters that TableLettres does not fold and that stand for two
// letters or a plain one.
constexpr std::uint8_t kCapitalOE = 140, kSmallOE = 156, kCapitalYDiaeresis = 159;
constexpr std::uint8_t kNoBreakSpace = 160, kLeftGuillemet = 171, kRightGuillemet = 187;
constexpr std::uint8_t kCapitalAE = 198, kSmallAE = 230, kSmallYDiaeresis = 255;

// The letters that no accent folding knows and each code spells another way. Braille has œ.
std::string_view ligatureOf(std::uint8_t code) {
    switch (code) {
    case kCapitalOE:
    case kSmallOE:
        return "OE";
    case kCapitalAE:
    case kSmallAE:
        return "AE";
    case kCapitalYDiaeresis:
    case kSmallYDiaeresis:
        return "Y";
    default:
        return {};
    }
}

// Blanks that every picture code draws as a word gap, reported as such.
bool isOtherBlank(std::uint8_t code) {
    return code == '\t' || code == kNoBreakSpace || code == '\b';
}

// The order of the tests matters: plain letters and digits are settled first, then signs and
// blanks, and only what remains is looked up in the tables. A digit vanishes in Parc but stays in
// semaphore. What is returned holds only capitals, digits, spaces and full stops, provided the
// entries of TableLettres do, and joinedGaps() and drawnSigns() count on that.
PictureRule drawnRule(const CodeTables& tables, PictureCode code, std::uint8_t c) {
    if (c >= 'A' && c <= 'Z')
        return {PictureEffect::Kept, std::string(1, static_cast<char>(c))};
    if (c >= 'a' && c <= 'z')
        return {PictureEffect::UpperCased, std::string(1, static_cast<char>(c - 'a' + 'A'))};
    if (c >= '0' && c <= '9') {
        if (code == PictureCode::Parc)
            return {PictureEffect::Vanished, {}};
        return {PictureEffect::Kept, std::string(1, static_cast<char>(c))};
    }
    switch (c) {
    case ' ':
    case '.':
        return {PictureEffect::Kept, std::string(1, static_cast<char>(c))};
    case '\'':
    case '-':
        return {PictureEffect::WordBreak, " "};
    case '!':
    case '?':
    case ':':
    case ';':
        return {PictureEffect::SentenceEnd, "."};
    case '\n':
        return {PictureEffect::LineBreak, "."};
    default:
        break;
    }
    if (isOtherBlank(c))
        return {PictureEffect::WordBreak, " "};
    // The code is upper-cased before the lookup, so a small accented letter finds the entry of its
    // capital.
    if (const std::string& plain = tables.TableLettres[upperWindows1252(c)]; !plain.empty())
        return {PictureEffect::AccentFolded, plain};
    if (const std::string_view spelt = ligatureOf(c); !spelt.empty())
        return {PictureEffect::AccentFolded, std::string(spelt)};
    return {PictureEffect::Vanished, {}};
}

// A character that has a cell is kept before any folding is tried, so an accented letter that
// Braille can write never loses its accent here. The kept text is UTF-8, possibly several bytes
// for one code.
PictureRule brailleRule(const CodeTables& tables, std::uint8_t c) {
    const std::string character = utf8OfCode(c);
    if (c == ' ' || c == '\n' || brailleCharOf(character))
        return {PictureEffect::Kept, character};
    if (c == kLeftGuillemet || c == kRightGuillemet)
        return {PictureEffect::SignChanged, "\""};
    if (isOtherBlank(c))
        return {PictureEffect::WordBreak, " "};
    // Unlike drawnRule(), this looks the code up as it stands, without upper-casing it, because
    // Braille tells capitals from small letters.
    if (const std::string& plain = tables.TableLettres[c]; !plain.empty())
        return {PictureEffect::AccentFolded, plain};
    if (std::string spelt(ligatureOf(c)); !spelt.empty()) {
        // Œ and Ÿ have no lower case in the code page's pairs: only the small ones are here.
        if (c == kSmallAE || c == kSmallYDiaeresis)
            for (char& letter : spelt)
                letter = static_cast<char>(letter - 'A' + 'a');
        return {PictureEffect::AccentFolded, spelt};
    }
    return {PictureEffect::Vanished, {}};
}

// A drawn text whose runs of gaps are each one gap, the widest: a word gap " ", a sentence
// gap ". " (only "." at the end); none at the start or after the last sentence gap.
std::string joinedGaps(std::string_view text) {
    std::string joined;
    joined.reserve(text.size());
    // The gap is written only when the next letter or digit arrives, so its width is known by
    // then. "A . B" becomes "A. B": the space sets ' ', the full stop widens it to '.', and the
    // second space cannot narrow it again.
    char gap = 0; // the widest gap of the run being read: ' ', '.' or none
    for (const char c : text) {
        if (c == ' ' || c == '.') {
            if (gap != '.')
                gap = c;
            continue;
        }
        if (gap != 0 && !joined.empty())
            joined += gap == '.' ? ". " : " ";
        gap = 0;
        joined += c;
    }
    // Only a sentence gap survives at the end; a trailing word gap is dropped. A text made of gaps
    // alone gives an empty string.
    if (gap == '.' && !joined.empty())
        joined += '.';
    return joined;
}

// Reads the text that joinedGaps() wrote, where ". " is two characters but one SentenceGap. In
// semaphore "A1 2B" gives A, numeral sign, 1, word gap, 2, letters sign, B: a gap leaves `digits`
// as it was, so the 2 needs no new sign.
std::vector<PictureSign> drawnSigns(PictureCode code, std::string_view text) {
    std::vector<PictureSign> signs;
    bool digits = false; // semaphore: whether its numeral sign is in force
    std::optional<SignKind> gap;
    for (const char c : text) {
        if (c == ' ' || c == '.') {
            const SignKind kind = c == '.' ? SignKind::SentenceGap : SignKind::WordGap;
            if (!gap || kind == SignKind::SentenceGap)
                gap = kind;
            continue;
        }
        // The gap goes out before any numeral or letters sign, so that such a sign stands right
        // beside the character it announces.
        if (gap)
            signs.push_back({*gap});
        gap.reset();
        const bool digit = c >= '0' && c <= '9';
        if (code == PictureCode::Semaphore && digit != digits) {
            signs.push_back(
                {SignKind::Symbol, digit ? kSemaphoreNumeralSign : kSemaphoreLettersSign, false});
            digits = digit;
        }
        signs.push_back({SignKind::Symbol, static_cast<std::uint8_t>(c), true});
    }
    if (gap)
        signs.push_back({*gap});
    return signs;
}

// A character of a Braille text and its cell, read where it stands.
struct BrailleItem {
    std::string_view bytes;
    std::optional<BrailleChar> cell;
    bool capital = false;

    bool isLetter() const { return cell && cell->kind == BrailleKind::Letter; }
};

// `bytes` is a view of the message text, so an item must not outlive it. An item without a cell
// still has its bytes, which lets the caller step over it.
BrailleItem brailleItemAt(std::string_view text, std::size_t pos) {
    BrailleItem item{charAt(text, pos).bytes, std::nullopt};
    item.cell = brailleCharOf(item.bytes, &item.capital);
    return item;
}

// Whether the word of letters that starts at `pos` has two letters or more, all capitals.
bool isCapitalWord(std::string_view text, std::size_t pos) {
    // The first character that is no letter ends the word, so "AB1" counts as a capital word while
    // "Ab" does not. A lone "A" does not either: it takes one capital sign rather than two.
    std::size_t letters = 0;
    while (pos < text.size()) {
        const BrailleItem item = brailleItemAt(text, pos);
        if (!item.isLetter())
            break;
        if (!item.capital)
            return false;
        ++letters;
        pos += item.bytes.size();
    }
    return letters >= 2;
}

// Read character by character, each word's letters looked at twice at most: linear, and
// holding nothing but the signs.
std::vector<PictureSign> brailleSigns(std::string_view text) {
    std::vector<PictureSign> signs;
    signs.reserve(text.size());
    bool capitalWord = false;
    // What the character before was.
    bool afterDigit = false, afterLetter = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const BrailleItem item = brailleItemAt(text, pos);
        pos += item.bytes.size();
        // CR LF becomes a single LineBreak, its value of 1 letting brailleText() write both
        // characters again. The test looks one byte ahead, `pos` being already past the carriage
        // return.
        if (item.bytes == "\r" && pos < text.size() && text[pos] == '\n') {
            signs.push_back({SignKind::LineBreak, 1});
            ++pos;
            afterDigit = afterLetter = false;
            continue;
        }
        // A character without a cell produces a sign only when it is a line feed or a space. In
        // either case it ends the number or word, so the next digit or capital gets its sign anew.
        if (!item.cell) {
            if (item.bytes == "\n")
                signs.push_back({SignKind::LineBreak, 0});
            else if (item.bytes == " ")
                signs.push_back({SignKind::WordGap});
            afterDigit = afterLetter = false;
            continue;
        }
        const BrailleChar& cell = *item.cell;
        if (cell.kind == BrailleKind::Digit) {
            // One number sign serves a whole run of digits: "12" takes one, "1,2" takes two,
            // because the comma clears `afterDigit`.
            if (!afterDigit)
                signs.push_back({SignKind::Symbol, kBrailleNumberSign, false});
        } else if (item.isLetter()) {
            if (!afterLetter) {
                // `pos` has already moved on, so the word starts one item back. The answer is
                // worked out at the first letter and holds to the last; `capitalWord` needs no
                // reset, as it is read only for letters and set again at the next word.
                capitalWord = isCapitalWord(text, pos - item.bytes.size());
                if (capitalWord)
                    signs.insert(signs.end(), 2, {SignKind::Symbol, kBrailleCapitalSign, false});
            }
            // In "AbC" the word is not all capitals, so A and C each get their own sign.
            if (item.capital && !capitalWord)
                signs.push_back({SignKind::Symbol, kBrailleCapitalSign, false});
        }
        signs.push_back({SignKind::Symbol, cell.dots, cell.kind != BrailleKind::Sign});
        afterDigit = cell.kind == BrailleKind::Digit;
        afterLetter = item.isLetter();
    }
    return signs;
}

} // namespace

PictureRule pictureRule(const CodeTables& tables, PictureCode code, int charCode) {
    // kNoCode has to be caught before the cast to one byte, which would pass it off as a real
    // character. A carriage return that reaches this rule is drawn as nothing; the one before a
    // line feed is handled in forEachPictureChar().
    if (charCode == kNoCode || charCode == '\r')
        return {PictureEffect::Vanished, {}};
    const auto c = static_cast<std::uint8_t>(charCode);
    return code == PictureCode::Braille ? brailleRule(tables, c) : drawnRule(tables, code, c);
}

std::size_t forEachPictureChar(const CodeTables& tables, PictureCode code, std::string_view message,
                               const std::function<void(const TextChar&, const PictureRule&)>& f) {
    // `whole` may be a view of this buffer, and `text` and the TextChars given to `f` are views of
    // `whole`, so `f` must not keep a TextChar after the call.
    std::string composed;
    const std::string_view whole = composeAccents(message, composed);
    const std::string_view text = trimSpaces(whole);
    // Each possible code gets its rule once, before the message is read, so a long message costs
    // one array lookup per character instead of repeated tests and string building.
    std::array<PictureRule, 256> rules;
    for (int c = 0; c < 256; ++c)
        rules[static_cast<std::size_t>(c)] = pictureRule(tables, code, c);
    const PictureRule uncoded = pictureRule(tables, code, kNoCode);
    // Marked Kept even where it writes nothing, so that the carriage return of a CR LF is not
    // reported as a lost character: the line feed carries the break.
    const PictureRule joinedReturn = {PictureEffect::Kept,
                                      code == PictureCode::Braille ? "\r" : ""};
    forEachChar(text, [&](const TextChar& c) {
        // The position comes from the character's address inside `text`. Adding 1 is enough
        // because the result is used only when the character is a carriage return, which is one
        // byte.
        const std::size_t next = static_cast<std::size_t>(c.bytes.data() - text.data()) + 1;
        if (c.code == '\r' && next < text.size() && text[next] == '\n')
            f(c, joinedReturn);
        else
            f(c, c.code == kNoCode ? uncoded : rules[static_cast<std::size_t>(c.code)]);
    });
    // Measured against the composed text and not `message`, so bytes saved by joining a letter
    // with its accent are not counted as trimmed spaces.
    return whole.size() - text.size();
}

std::string pictureText(const CodeTables& tables, PictureCode code, std::string_view message) {
    std::string written;
    written.reserve(message.size());
    forEachPictureChar(tables, code, message,
                       [&](const TextChar&, const PictureRule& rule) { written += rule.to; });
    // For pigpen, "Ab-c !" is first written as "AB C ." and then joined into "AB C.". Braille
    // skips the joining, since each of its spaces is a blank of its own.
    return code == PictureCode::Braille ? written : joinedGaps(written);
}

std::vector<PictureSign> pictureSigns(PictureCode code, std::string_view text) {
    return code == PictureCode::Braille ? brailleSigns(text) : drawnSigns(code, text);
}

std::string brailleText(const std::vector<PictureSign>& signs) {
    std::string text;
    for (const PictureSign& sign : signs) {
        switch (sign.kind) {
        case SignKind::Symbol:
            text += brailleUnicode(sign.value);
            break;
        case SignKind::WordGap:
        case SignKind::SentenceGap:
            text += ' ';
            break;
        case SignKind::LineBreak:
            text += sign.value ? "\r\n" : "\n";
            break;
        }
    }
    return text;
}

// Reads one cell at a time, with `mode` as the only memory of the signs before it. Two capital
// signs, then the cells of a and b, give "AB"; a number sign makes the cells after it read as
// digits until one is no digit. `pending` holds signs still waiting for what they apply to and is
// a view of `patterns`. It is cleared once a letter or digit uses them, and otherwise their bytes
// go into the text unchanged.
BrailleReading readBraille(std::string_view patterns) {
    BrailleReading reading;
    // What the signs read so far say of the next cell.
    enum class Mode { Plain, NextCapital, CapitalWord, Number } mode = Mode::Plain;
    // The capital or number signs that no letter or digit has followed yet.
    std::string_view pending;
    const auto unknown = [&](std::string_view bytes) {
        ++reading.unknownCells;
        reading.text += bytes;
    };
    // Signs followed by nothing they apply to stand for nothing: they stay as they were.
    const auto dropPending = [&] {
        if (!pending.empty())
            unknown(pending);
        pending = {};
    };
    std::size_t pos = 0;
    while (pos < patterns.size()) {
        const Utf8Sequence sequence = decodeUtf8(patterns, pos);
        // A sequence that cannot be decoded counts as one byte, so the loop still moves forward
        // and that byte is passed on as it was.
        const std::size_t length = sequence.length == 0 ? 1 : sequence.length;
        const std::string_view bytes = patterns.substr(pos, length);
        const std::size_t start = pos;
        pos += length;
        const std::optional<BrailleDots> cell =
            sequence.length == 0 ? std::nullopt : brailleCellOf(sequence.codePoint);
        const std::optional<BrailleChar> digit = cell ? brailleDigit(*cell) : std::nullopt;
        // Digits are tried first, because some cells stand for a digit after a number sign and for
        // a letter elsewhere.
        if (mode == Mode::Number && digit) {
            pending = {};
            reading.text += digit->character;
            continue;
        }
        if (cell == kBrailleCapitalSign) {
            // A second capital sign right after the first turns the mode into CapitalWord, and
            // `pending` is widened backwards to cover both. The two are adjacent in `patterns`, as
            // anything between them would have changed the mode. A third sign puts the first two
            // into the text and starts again with NextCapital.
            if (mode == Mode::NextCapital && !pending.empty()) {
                mode = Mode::CapitalWord;
                pending = patterns.substr(start - pending.size(), pending.size() + length);
            } else {
                dropPending();
                mode = Mode::NextCapital;
                pending = bytes;
            }
            continue;
        }
        if (cell == kBrailleNumberSign) {
            dropPending();
            mode = Mode::Number;
            pending = bytes;
            continue;
        }
        // The blank cell is kept out of the lookup and becomes a space further down.
        const std::optional<BrailleChar> c =
            cell && *cell != 0 ? brailleLetterOrSign(*cell) : std::nullopt;
        // In Number mode a letter does not stop here: it goes on to the code that ends the number,
        // then is written in its small form. If no digit came after the number sign, dropPending()
        // writes that sign out before it.
        if (c && c->kind == BrailleKind::Letter && mode != Mode::Number) {
            reading.text += mode == Mode::Plain ? c->character : c->upper;
            pending = {};
            // NextCapital covers a single letter, whereas CapitalWord lasts until something other
            // than a letter arrives.
            if (mode == Mode::NextCapital)
                mode = Mode::Plain;
            continue;
        }
        // Anything else ends a word and a number.
        dropPending();
        mode = Mode::Plain;
        if (c)
            reading.text += c->character;
        else if (cell == 0)
            reading.text += ' ';
        else if (cell || (sequence.length != 0 && sequence.codePoint >> 8 == 0x28))
            unknown(bytes); // a cell of eight dots (U+2840 to U+28FF), unused by French Braille
        else
            reading.text += bytes;
    }
    // Signs at the very end of the input had nothing after them to apply to, and are written out
    // here.
    dropPending();
    return reading;
}

} // namespace talvirance
