/*
 * Checks the text reversal, first by calling ConvertRenvers directly and then through
 * ValiderRenvers. Characters change places whole, a carriage return followed by a line feed counts
 * as one unit, and bytes that form no valid UTF-8 are moved one at a time.
 */
#include "engine/coding/pipelines.h"
#include "engine/coding/reversedtext.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>

namespace talvirance {
namespace {

using test::TextCase;

TEST(ConvertRenvers, ReversesCharactersAndKeepsLineBreaks) {
    const TextCase cases[] = {
        {"lines reversed", "Bonjour\r\nles scouts", "stuocs sel\r\nruojnoB"},
        {"nothing trimmed", "ab  ", "  ba"},
        {"empty", "", ""},
        {"accents and punctuation", "Été, ça!", "!aç ,étÉ"},
        {"lone carriage return stays", "A\r\r\nB", "B\r\n\rA"},
        {"line feed then carriage return", "A\n\rB", "B\r\nA"},
        {"several line breaks", "\r\n\r\nA\r\n", "\r\nA\r\n\r\n"},
        {"characters outside the code page kept whole", "a✓😀b", "b😀✓a"},
        {"invalid bytes kept",
         "a\xff\xc3"
         "b",
         "b\xc3\xff"
         "a"},
        {"truncated sequence split into bytes", "a\xe2\x82",
         "\x82\xe2"
         "a"},
        {"reversed invalid bytes may form a character", "\x80\xc3", "\xc3\x80"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvertRenvers(c.input), c.expected);
    }
}

TEST(ConvertRenvers, TwiceGivesTheTextBack) {
    // No text here has a line feed just before a carriage return, because that pair does not
    // survive: "A\n\rB" turns into "B\r\nA", whose reversal is "A\r\nB".
    for (const std::string text :
         {"Bonjour\r\nles scouts", "\r\r\n\n", "A\r\n\r\nB", "é€✓😀 \xff"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ConvertRenvers(ConvertRenvers(text)), text);
    }
}

TEST(ValiderRenvers, NeverRefuses) {
    // An empty message is accepted and gives an empty text.
    const PipelineResult result = ValiderRenvers("");
    EXPECT_FALSE(result.refused());
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(ValiderRenvers("abc").text, "cba");
}

} // namespace
} // namespace talvirance
