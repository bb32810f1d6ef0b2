#include "engine/sound/durations.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talvirance {
namespace {

// Clean marks and silences of "SOS SOS" at 0.1 s a unit, after half a second of silence:
// the word gap is found where it lies, in the code and in time, so that readings of other
// windows can be cut at the same gap.
TEST(MorseOfRuns, PlacesEachWordGapInTheCodeAndInTime) {
    constexpr double unit = 0.1;
    std::vector<talvirance::Run> runs = {{false, 0.5}};
    auto letter = [&](int marks, int units, int gapAfter) {
        for (int i = 0; i < marks; ++i) {
            runs.push_back({true, units * unit, 30});
            runs.push_back({false, (i + 1 < marks ? 1 : gapAfter) * unit});
        }
    };
    for (int word = 0; word < 2; ++word) {
        letter(3, 1, 3);
        letter(3, 3, 3);
        letter(3, 1, word == 0 ? 7 : 10);
    }
    const MorseOfRuns heard = morseOfRuns(runs, 0.01, Presence(0.04, {}, {}));
    ASSERT_EQ(heard.morse, R"(...\---\...\\...\---\...\)");
    ASSERT_EQ(heard.wordGaps.size(), 1u);
    EXPECT_EQ(heard.wordGaps[0].offset, heard.morse.find(R"(\\)"));
    // The first word lasts 0.5 + 27 units; its gap, 7 units.
    EXPECT_NEAR(heard.wordGaps[0].seconds, 0.5 + 27 * unit + 3.5 * unit, unit / 2);
}

// A Z whose gap inside the letter noise stretched to 2.2 units, then an E: read as M E at the
// usual boundary, as Z E with the boundary moved to 2.4 units, and a letter gap shortened to
// 1.8 units joins the Z to the E with the boundary moved to 1.7 units.
TEST(MorseOfRuns, ReadsGapsAgainstTheBoundaryAsked) {
    constexpr double unit = 0.1;
    const struct {
        double stretchedGap;
        double letterGap;
        double boundary;
        const char* morse;
    } cases[] = {
        {2.2, 3, kLetterGapOverUnit, R"(--\..\.\)"},
        {2.2, 3, 2.4, R"(--..\.\)"},
        {1, 1.8, kLetterGapOverUnit, R"(--...\)"},
        {1, 1.8, 1.7, R"(--..\.\)"},
    };
    for (const auto& c : cases) {
        const std::vector<talvirance::Run> runs = {{false, 0.5},
                                                   {true, 3 * unit, 30},
                                                   {false, unit},
                                                   {true, 3 * unit, 30},
                                                   {false, c.stretchedGap * unit},
                                                   {true, unit, 30},
                                                   {false, unit},
                                                   {true, unit, 30},
                                                   {false, c.letterGap * unit},
                                                   {true, unit, 30},
                                                   {false, 0.5}};
        EXPECT_EQ(morseOfRuns(runs, 0.01, Presence(0.04, {}, {}), c.boundary).morse, c.morse)
            << c.stretchedGap << " " << c.letterGap << " " << c.boundary;
    }
}

} // namespace
} // namespace talvirance
