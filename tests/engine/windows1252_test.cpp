/*
 * Checks the table that joins Unicode code points to the 256 codes of Windows-1252, and the
 * upper-casing of those codes. The round trip over every code shows that no two codes share a code
 * point, but not that each has the right one, so a table of known pairs fixes that and adds code
 * points that have no code. The upper-casing test likewise names pairs, then counts changes over
 * the whole range.
 */
#include "engine/text/windows1252.h"

#include <gtest/gtest.h>

namespace talvirance {
namespace {

TEST(Windows1252, EveryCodeRoundTrips) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        EXPECT_EQ(toWindows1252(fromWindows1252(byte)), byte) << code;
    }
}

TEST(Windows1252, CodePoints) {
    struct Case {
        const char* name;
        char32_t codePoint;
        // Empty when the code page has no place for the code point.
        std::optional<std::uint8_t> code;
    };
    const Case cases[] = {
        {"ASCII", U'A', 65},
        {"control", U'\r', 13},
        {"euro", U'€', 128},
        {"typographic apostrophe", U'’', 146},
        {"capital y diaeresis", U'Ÿ', 159},
        {"small s caron", U'š', 154},
        {"undefined code keeps its C1 control", 0x81, 129},
        {"undefined code 157", 0x9D, 157},
        {"C1 control whose slot holds the euro", 0x80, std::nullopt},
        {"C1 control whose slot holds the s caron", 0x9A, std::nullopt},
        {"non-breaking space", 0xA0, 160},
        {"e acute", U'é', 233},
        {"y diaeresis", U'ÿ', 255},
        {"outside Latin-1", U'Ā', std::nullopt},
        {"check mark", U'✓', std::nullopt},
        {"beyond the basic plane", U'😀', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toWindows1252(c.codePoint), c.code);
    }
}

TEST(Windows1252, UpperCaseFollowsTheCodePagePairs) {
    struct Case {
        std::uint8_t code;
        std::uint8_t upper;
    };
    const Case pairs[] = {{'a', 'A'}, {'z', 'Z'}, {224, 192}, {233, 201}, {253, 221},
                          {254, 222}, {154, 138}, {156, 140}, {158, 142}, {255, 159}};
    for (const Case& c : pairs)
        EXPECT_EQ(upperWindows1252(c.code), c.upper) << int{c.code};

    int changed = 0;
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        const std::uint8_t upper = upperWindows1252(byte);
        // A capital is its own capital, so a second pass must change nothing.
        EXPECT_EQ(upperWindows1252(upper), upper) << code;
        // The count catches a code outside the pairs above that changes when it should not.
        changed += upper != byte ? 1 : 0;
    }
    // a-z, à-þ without ÷, and š œ ž ÿ.
    EXPECT_EQ(changed, 26 + 30 + 4);
    // ÷, ß, µ, A, 1 and two capitals.
    for (const int unchanged : {247, 223, 181, 65, 49, 138, 192})
        EXPECT_EQ(upperWindows1252(static_cast<std::uint8_t>(unchanged)), unchanged) << unchanged;
}

} // namespace
} // namespace talvirance
