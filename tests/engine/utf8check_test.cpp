#include "engine/text/utf8.h"
#include "engine/text/utf8check.h"
#include "engine/text/utf8simd_p.h"

#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace talvirance {
namespace {

struct Case {
    const char* name;
    std::string text;
    std::optional<std::size_t> firstInvalid;
};

// Test names instead of byte dumps in the output.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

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

INSTANTIATE_TEST_SUITE_P(Texts, FirstInvalidUtf8, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every single byte: the ASCII ones alone are whole characters.
TEST(FirstInvalidUtf8, SingleBytes) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        EXPECT_EQ(firstInvalidUtf8(text).has_value(), byte >= 0x80) << "byte " << byte;
    }
}

// The fast check in each of its vector forms, and as fastUtf8Verdict chooses.
const std::pair<const char*, std::optional<bool> (*)(std::string_view)> kFastChecks[] = {
    {"chosen", fastUtf8Verdict},
    {"SSSE3",
     [](std::string_view text) {
         return fastUtf8VerdictBy(Utf8Vectors::Ssse3, text);
     }},
    {"AVX2",
     [](std::string_view text) {
         return fastUtf8VerdictBy(Utf8Vectors::Avx2, text);
     }},
};

// A form this processor lacks goes untested; say so rather than pass in silence.
TEST(FirstInvalidUtf8, EveryFastCheckRunsHere) {
    for (const auto& [name, check] : kFastChecks)
        if (!check(""))
            GTEST_SKIP() << "no " << name << " fast check on this processor or build";
}

// What the walk, each fast check and the walk with the chosen check say of `text`, when they do
// not all say `expected`; empty when they do.
std::string disagreement(std::string_view text, std::optional<std::size_t> expected) {
    const std::optional<std::size_t> walked = firstInvalidUtf8ByWalking(text);
    const std::optional<std::size_t> found = firstInvalidUtf8(text);
    bool agree = walked == expected && found == expected;
    for (const auto& [name, check] : kFastChecks) {
        const std::optional<bool> fast = check(text);
        agree = agree && (!fast || *fast == !expected);
    }
    if (agree)
        return {};
    std::ostringstream said;
    const auto offset = [&said](std::optional<std::size_t> at) -> std::ostringstream& {
        if (at)
            said << *at;
        else
            said << "none";
        return said;
    };
    said << "expected ";
    offset(expected) << ", walk ";
    offset(walked) << ", together ";
    offset(found);
    for (const auto& [name, check] : kFastChecks) {
        const std::optional<bool> fast = check(text);
        said << ", " << name << " " << (fast ? (*fast ? "well-formed" : "ill-formed") : "absent");
    }
    return said.str();
}

// A view of nothing may point nowhere: it is well-formed, and nothing reads through it.
TEST(FirstInvalidUtf8, EmptyViewWithoutData) {
    EXPECT_EQ(disagreement(std::string_view(), std::nullopt), "");
}

// The fast checks read the text in vectors of 16 or 32 bytes, and skip ASCII four vectors at a
// time: every sequence, good or bad, at every place of every text of up to 272 bytes (two skips
// of 128 and a vector), across the edges and at the end of the text.
TEST(FirstInvalidUtf8, FastCheckAgreesWithTheWalkAtEveryPlace) {
    struct Sequence {
        const char* name;
        std::string bytes;
        std::optional<std::size_t> firstInvalid; // in the sequence
    };
    const Sequence sequences[] = {
        {"TwoBytes", "é", std::nullopt},
        {"ThreeBytes", "€", std::nullopt},
        {"FourBytes", "😀", std::nullopt},
        {"LargestCodePoint", "\xF4\x8F\xBF\xBF", std::nullopt},
        {"LoneContinuation", "\x80", 0},
        {"ExtraContinuation", "é\xA9", 2},
        {"TruncatedTwo", "\xC3", 0},
        {"TruncatedThree", "\xE2\x82", 0},
        {"TruncatedFour", "\xF0\x9F\x98", 0},
        {"OverlongTwo", "\xC1\xBF", 0},
        {"OverlongThree", "\xE0\x9F\xBF", 0},
        {"OverlongFour", "\xF0\x8F\xBF\xBF", 0},
        {"FirstSurrogate", "\xED\xA0\x80", 0},
        {"LastSurrogate", "\xED\xBF\xBF", 0},
        {"PastLargest", "\xF4\x90\x80\x80", 0},
        {"PastLargestLead", "\xF5\x80\x80\x80", 0},
        {"FiveByteLead", "\xF8\x88\x80\x80\x80", 0},
    };
    for (const Sequence& sequence : sequences)
        for (std::size_t length = sequence.bytes.size(); length <= 272; ++length)
            for (std::size_t at = 0; at + sequence.bytes.size() <= length; ++at) {
                std::string text(length, 'a');
                text.replace(at, sequence.bytes.size(), sequence.bytes);
                const auto expected = sequence.firstInvalid
                                          ? std::optional(at + *sequence.firstInvalid)
                                          : std::nullopt;
                ASSERT_EQ(disagreement(text, expected), "")
                    << sequence.name << " at " << at << " of " << length << " bytes";
            }
}

// The offset of the first byte that the engine's character walk reads as no character.
std::optional<std::size_t> firstLoneByte(std::string_view text) {
    std::optional<std::size_t> found;
    std::size_t at = 0;
    forEachChar(text, [&](const TextChar& c) {
        if (!found && c.bytes.size() == 1 && static_cast<unsigned char>(c.bytes[0]) >= 0x80)
            found = at;
        at += c.bytes.size();
    });
    return found;
}

// Random texts of characters, stray bytes and ill-formed sequences: the fast check, the walk and
// the engine's character walk read them alike.
TEST(FirstInvalidUtf8, FastCheckAgreesWithTheWalkOnRandomTexts) {
    const std::string characters[] = {"a", " ", "é", "€", "😀"};
    const std::string faults[] = {
        "\x80", "\xC3", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x9F\x98"};
    std::mt19937 random(20240611);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const std::size_t length = random() % 100;
        // Mostly characters, so that the first fault is often far in, and some texts have none.
        while (text.size() < length) {
            const auto pick = random() % 32;
            if (pick == 0)
                text.push_back(static_cast<char>(random()));
            else if (pick == 1)
                text.append(faults[random() % std::size(faults)]);
            else
                text.append(characters[random() % std::size(characters)]);
        }
        ASSERT_EQ(disagreement(text, firstLoneByte(text)), "") << "round " << round;
    }
}

} // namespace
} // namespace talvirance
