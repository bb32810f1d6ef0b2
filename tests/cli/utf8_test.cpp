/*
 * Checks that firstInvalidUtf8 returns nothing for well-formed text and otherwise the byte offset
 * where the first ill-formed sequence begins. A table of named texts covers the limits of the
 * encoding, a loop tries the 256 single bytes, and a last test slides good and bad sequences
 * through ASCII padding. The expected offsets count bytes, not characters.
 */
#include "cli/utf8.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace talvirance::cli {
namespace {

struct Case {
    const char* name;
    std::string text;
    // Points to the start of the bad sequence, not to the byte that breaks it: in "ab\xC3(" the
    // bracket at 3 is the surprise, but the answer is 2.
    std::optional<std::size_t> firstInvalid;
};

// Test names instead of byte dumps in the output.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Several cases sit on either side of a limit: F4 8F BF BF is U+10FFFF, the last code point, and
// F4 90 80 80 would be the next one. The text with a NUL gives its length, as a plain literal
// would end at that byte. Ten accented letters of two bytes put the stray byte at 20.
const Case kCases[] = {
    {"Empty", "", std::nullopt},
    {"Ascii", "Bonjour les scouts\r\n", std::nullopt},
    {"NulBytes", std::string("a\0b", 3), std::nullopt},
    {"FrenchAccents", "Élève à l'école, ça va ?", std::nullopt},
    {"EuroAndCheckMark", "€ ✓", std::nullopt},
    {"FourByteCharacter", "a😀b", std::nullopt},
    {"LargestCodePoint", "\xF4\x8F\xBF\xBF", std::nullopt},
    {"LoneContinuation", "abc\x80", 3},
    {"InvalidLeadByte", "\xFF", 0},
    {"LeadWithoutContinuation", "ab\xC3(", 2},
    {"TruncatedAtEnd", "abc\xE2\x82", 3},
    {"OverlongSlash", "\xC0\xAF", 0},
    {"OverlongThreeBytes", "x\xE0\x80\xAF", 1},
    {"OverlongFourBytes", "\xF0\x8F\xBF\xBF", 0},
    {"Surrogate", "\xED\xA0\x80", 0},
    {"PastLargestCodePoint", "\xF4\x90\x80\x80", 0},
    {"BadThirdByte", "\xE2\x82(", 0},
    // Past the eight-byte ASCII skip, the offset still counts every byte.
    {"AfterLongAsciiRun", std::string(21, 'a') + "\xC3", 21},
    {"AfterManyAccents", "éééééééééé\xA9", 20},
};

class FirstInvalidUtf8 : public testing::TestWithParam<Case> {};

TEST_P(FirstInvalidUtf8, FindsTheFirstIllFormedByte) {
    EXPECT_EQ(firstInvalidUtf8(GetParam().text), GetParam().firstInvalid);
}

// The prefix makes this suite Texts/FirstInvalidUtf8, which keeps it apart from the plain tests
// below that use the same suite name without the fixture.
INSTANTIATE_TEST_SUITE_P(Texts, FirstInvalidUtf8, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every single byte: the ASCII ones alone are whole characters.
TEST(FirstInvalidUtf8, SingleBytes) {
    // The counter is an int because an 8-bit one would wrap to 0 before reaching 256 and loop
    // forever.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        EXPECT_EQ(firstInvalidUtf8(text).has_value(), byte >= 0x80) << "byte " << byte;
    }
}

// The check reads the text in blocks: every sequence, good or bad, at every place around the
// block edges and the end of the text.
TEST(FirstInvalidUtf8, SequencesAtEveryPlace) {
    struct Sequence {
        const char* name;
        std::string bytes;
        bool wellFormed;
    };
    const Sequence sequences[] = {
        {"TwoBytes", "é", true},
        {"ThreeBytes", "€", true},
        {"FourBytes", "😀", true},
        {"LoneContinuation", "\x80", false},
        {"TruncatedTwo", "\xC3", false},
        {"TruncatedFour", "\xF0\x9F\x98", false},
        {"Overlong", "\xC1\xBF", false},
        {"OverlongThree", "\xE0\x9F\xBF", false},
        {"Surrogate", "\xED\xBF\xBF", false},
        {"TooLarge", "\xF4\x90\x80\x80", false},
        {"FiveByteLead", "\xF8\x88\x80\x80\x80", false},
        {"ExtraContinuation", "é\xA9", false},
    };
    for (const Sequence& sequence : sequences)
        for (std::size_t at = 0; at < 40; ++at)
            for (const std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{20}}) {
                // The padding is ASCII, so the sequence alone decides the result. With nothing
                // after it, a truncated sequence meets the end of the text; otherwise it meets a
                // letter.
                const std::string text =
                    std::string(at, 'a') + sequence.bytes + std::string(after, 'b');
                // The one bad sequence that opens with a whole character is the extra continuation
                // byte. Its first two bytes are valid, so at place 6 the expected offset is 8,
                // while the others fail at the place itself.
                const auto expected =
                    sequence.wellFormed
                        ? std::nullopt
                        : std::optional<std::size_t>(sequence.bytes.starts_with("é") ? at + 2 : at);
                EXPECT_EQ(firstInvalidUtf8(text), expected)
                    << sequence.name << " at " << at << ", " << after << " bytes after";
            }
}

} // namespace
} // namespace talvirance::cli
