/*
 * Checks how DeterminerDecal turns a pair of key values, each a letter or a number, into a shift
 * and a numbers flag. The shift is the arrival rank minus the start rank with A as 1, and decoding
 * changes its sign. Each call gives either settings with an empty error, or no settings and an
 * error naming the value at fault.
 */
#include "engine/key/scoutkey.h"

#include <gtest/gtest.h>

namespace talvirance {
namespace {

constexpr auto kCodage = Direction::Codage;
constexpr auto kDecodage = Direction::Decodage;

TEST(DeterminerDecal, GivesShiftAndNumbersFlag) {
    struct Case {
        const char* name;
        const char* depart;
        const char* arrivee;
        Direction direction;
        std::string decalage;
        bool nombres;
    };
    // K is 11, so K to 7 gives 7 - 11 = -4. Numbers are first reduced to their remainder by 26,
    // which keeps the sign: 30 counts as 4, so 30 to A gives 1 - 4 = -3, while -3 to B gives 2 + 3
    // = 5. The flag is set when a letter leads to a number, not the other way round.
    const Case cases[] = {
        {"Cassette", "K", "7", kCodage, "-4", true},
        {"Cassette decoding", "K", "7", kDecodage, "4", true},
        {"Cassis", "K", "6", kCodage, "-5", true},
        {"Détroit", "D", "3", kCodage, "-1", true},
        {"Avocat", "A", "K", kCodage, "10", false},
        {"one on", "C", "D", kCodage, "1", false},
        {"one on decoding", "C", "D", kDecodage, "-1", false},
        {"number on the start side only", "7", "K", kCodage, "4", false},
        {"small letter", "k", "7", kCodage, "-4", true},
        {"only the first letter counts", "KA", "7", kCodage, "-4", true},
        {"spaces around", "  K ", " 7  ", kCodage, "-4", true},
        {"thirty counts as four", "30", "A", kCodage, "-3", false},
        {"negative number keeps its sign", "-3", "B", kCodage, "5", false},
        {"twenty-six counts as zero", "26", "A", kCodage, "1", false},
        {"largest shift", "Z", "-25", kCodage, "-51", true},
        {"zero decoding", "0", "Z", kDecodage, "-26", false},
        {"zero shift", "A", "A", kCodage, "0", false},
        {"fraction rounded half to even", "6,5", "A", kCodage, "-5", false},
        {"largest 32-bit number", "2147483647", "A", kCodage, "-22", false},
        {"smallest 32-bit number", "-2147483648", "A", kCodage, "25", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeterminerDecalResult result = DeterminerDecal(c.depart, c.arrivee, c.direction);
        // The lines below dereference settings, so a refusal has to end the test here.
        ASSERT_TRUE(result.settings.has_value()) << result.error;
        EXPECT_EQ(result.settings->decalage, c.decalage);
        EXPECT_EQ(result.settings->nombres, c.nombres);
        EXPECT_EQ(result.error, "");
    }
}

TEST(DeterminerDecal, RefusesUnusableValues) {
    const std::string depart = "Valeur de départ incorrecte";
    const std::string arrivee = "Valeur d'arrivée incorrecte";
    struct Case {
        const char* name;
        const char* depart;
        const char* arrivee;
        std::string error;
    };
    // The start value is judged first: when both are unusable, its error is the one given. Spaces
    // around a value are dropped, but a tab is not.
    const Case cases[] = {
        {"digit then letter", "7K", "A", depart},
        {"accented letter", "É", "A", depart},
        {"empty arrival", "A", "", arrivee},
        {"both empty", "", "", depart},
        {"spaces only", "   ", "A", depart},
        {"punctuation", "?", "A", depart},
        {"beyond 32 bits", "2147483648", "A", depart},
        {"far beyond 32 bits", "A", "-99999999999999999999", arrivee},
        {"tab is no letter", "\tK", "A", depart},
        {"both unusable", "!", "!", depart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The direction only affects the sign of a shift, so the refusals are the same both ways.
        for (const Direction direction : {kCodage, kDecodage}) {
            const DeterminerDecalResult result = DeterminerDecal(c.depart, c.arrivee, direction);
            EXPECT_FALSE(result.settings.has_value());
            EXPECT_EQ(result.error, c.error);
        }
    }
}

} // namespace
} // namespace talvirance
