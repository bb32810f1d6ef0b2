/*
 * Feeds the coding functions inputs from 40,000 bytes to a little over a megabyte. Runs and
 * repeated letters are compared with strings built here, while mixed messages are coded twice with
 * codes that undo themselves.
 */
#include "engine/coding/morse.h"
#include "engine/coding/pipelines.h"
#include "engine/coding/reversedtext.h"
#include "engine/coding/separators.h"
#include "engine/coding/shift.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>
#include <string>

namespace talvirance {
namespace {

using test::builtTables;

constexpr std::size_t kMegabyte = 1024 * 1024;

TEST(LongInput, MegabyteOfBackslashesCollapsesToThree) {
    EXPECT_EQ(collapseSeparators(std::string(kMegabyte, '\\')), R"(\\\)");
    const std::string separators = "A" + std::string(kMegabyte, '.') + "B";
    EXPECT_EQ(ConvertMorse(builtTables(), separators), R"(.-\\\-...\)");
}

TEST(LongInput, MessageBeyondSixteenBitPositionsIsCodedWhole) {
    // Past 32767, the largest position a signed 16-bit number can hold.
    constexpr std::size_t kLength = 40000;
    std::string expectedMorse;
    for (std::size_t i = 0; i < kLength; ++i)
        expectedMorse += R"(.\)";
    EXPECT_EQ(ConvertMorse(builtTables(), std::string(kLength, 'e')), expectedMorse);

    // The z at the very end wraps round to a, which shows that the last position was shifted too.
    const PipelineResult shifted =
        ValiderDecalage(builtTables(), std::string(kLength, 'a') + "z", {"1", false});
    EXPECT_EQ(shifted.text, std::string(kLength, 'b') + "a");

    std::string lines;
    for (std::size_t i = 0; i < kLength / 8; ++i)
        lines += "é✓ab\r\n";
    EXPECT_EQ(ConvertRenvers(ConvertRenvers(lines)), lines);
}

TEST(LongInput, MegabyteMessageThroughEveryPipeline) {
    std::string message;
    while (message.size() < kMegabyte)
        message += "Salut, les scouts ! Été... \r\n";
    const CodeTables& t = builtTables();
    EXPECT_EQ(ValiderRenvers(ValiderRenvers(message).text).text, message);
    EXPECT_FALSE(ValiderMorse(t, message, {true, true}).text.empty());
    EXPECT_FALSE(ValiderBinaire(t, message, {}).text.empty());
    const std::string numbers = ValiderDecalage(t, message, {"3", true}).text;
    EXPECT_EQ(numbers.find(R"(\\\\)"), std::string::npos);
    // Reversing the alphabet twice cancels out, but the first pass has already trimmed and folded
    // the text. A shift of 0 does just that, so it gives the text to expect.
    EXPECT_EQ(ValiderInvers(t, ValiderInvers(t, message, {}).text, {}).text,
              ValiderDecalage(t, message, {"0", false}).text);
}

} // namespace
} // namespace talvirance
