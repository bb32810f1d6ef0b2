/*
 * Checks the UTF-8 routines against fixed examples and against each other. Texts are split into
 * characters forwards with forEachChar() and backwards with charBefore(), and both must cut at the
 * same places, even in ill-formed text. Code points are written with utf8Of() and read back with
 * decodeUtf8().
 */
#include "engine/text/utf8.h"
#include "engine/text/utf8sequence.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talvirance {
namespace {

std::vector<std::string> forwardChars(std::string_view text) {
    std::vector<std::string> chars;
    forEachChar(text, [&](const TextChar& c) { chars.emplace_back(c.bytes); });
    return chars;
}

std::vector<std::string> backwardChars(std::string_view text) {
    std::vector<std::string> chars;
    for (std::size_t end = text.size(); end > 0;) {
        const TextChar c = charBefore(text, end);
        // Characters come last to first, so each goes in front to restore the order of the text.
        chars.insert(chars.begin(), std::string(c.bytes));
        // The loop ends only because each character holds at least one byte: "Aé" takes `end` from
        // 3 to 1, then to 0.
        end -= c.bytes.size();
    }
    return chars;
}

// Codes are those of Windows-1252, hence 128 for the euro sign. Each byte of an ill-formed
// sequence counts as a character of its own, without a code.
TEST(Utf8, ReadsCharactersAndTheirCodes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"ASCII", "Az", {'A', 'z'}},
        {"two-byte", "éÿ", {233, 255}},
        {"three-byte in the code page", "€’", {128, 146}},
        {"outside the code page", "✓😀", {kNoCode, kNoCode}},
        {"overlong form", "\xc0\x80", {kNoCode, kNoCode}},
        {"surrogate", "\xed\xa0\x80", {kNoCode, kNoCode, kNoCode}},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", {kNoCode, kNoCode, kNoCode, kNoCode}},
        {"truncated then ASCII",
         "\xe2\x82"
         "A",
         {kNoCode, kNoCode, 'A'}},
        {"stray continuation",
         "\x80"
         "A",
         {kNoCode, 'A'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> codes;
        forEachChar(c.text, [&](const TextChar& ch) { codes.push_back(ch.code); });
        EXPECT_EQ(codes, c.codes);
    }
}

// Reading backwards must split every text, valid or not, exactly as reading forwards does.
TEST(Utf8, BackwardsSplitsAsForwardsOnEveryShortText) {
    // Lead bytes, continuations and invalid bytes, tried in all 50625 texts of four bytes, the
    // length of the longest character.
    const std::string bytes = "A\x80\xbf\xc2\xc3\xe2\x82\xac\xed\xa0\xf0\x9f\xf4\x90\xff";
    for (const char a : bytes)
        for (const char b : bytes)
            for (const char c : bytes)
                for (const char d : bytes) {
                    const std::string text{a, b, c, d};
                    ASSERT_EQ(backwardChars(text), forwardChars(text));
                }
}

// Every code point written and read back: the writer and the readers follow the same rules.
TEST(Utf8, WritesEveryCodePointAsItIsRead) {
    // The last or first code point of a length, compared with literal bytes: the loop below would
    // miss a mistake shared by writer and reader.
    EXPECT_EQ(utf8Of(0x7F), "\x7F");
    EXPECT_EQ(utf8Of(0x80), "\xC2\x80");
    EXPECT_EQ(utf8Of(0xFFFF), "\xEF\xBF\xBF");
    EXPECT_EQ(utf8Of(kLargestCodePoint), "\xF4\x8F\xBF\xBF");
    for (char32_t codePoint = 0; codePoint <= kLargestCodePoint; ++codePoint) {
        // Surrogates have no UTF-8 form; the jump lands on U+E000, which this same turn checks.
        if (codePoint == kFirstSurrogate)
            codePoint = kLastSurrogate + 1;
        const std::string bytes = utf8Of(codePoint);
        const Utf8Sequence read = decodeUtf8(bytes, 0);
        ASSERT_TRUE(read.length == bytes.size() && read.codePoint == codePoint)
            << "U+" << std::hex << static_cast<std::uint32_t>(codePoint);
    }
}

TEST(Utf8, TrimsSpacesOnly) {
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
    // A tab is not trimmed, and it shields what lies behind it.
    EXPECT_EQ(trimSpaces(" \ta\t "), "\ta\t");
    EXPECT_EQ(trimSpaces("    "), "");
    EXPECT_EQ(trimSpaces(""), "");
}

} // namespace
} // namespace talvirance
