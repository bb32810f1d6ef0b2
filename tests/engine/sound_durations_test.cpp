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

} // namespace
} // namespace talvirance
