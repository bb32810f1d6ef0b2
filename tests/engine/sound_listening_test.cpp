#include "engine/coding/pipelines.h"
#include "engine/reading/decoding.h"
#include "engine/sound/generator.h"
#include "engine/sound/listening.h"
#include "engine/sound/wav.h"
#include "tests/engine/built_tables.h"
#include "tests/support/recording.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace talvirance {
namespace {

using test::builtTables;

const char* const kMessages[] = {
    "Rendez-vous au vieux chêne à la tombée de la nuit.",
    "Le trésor est caché sous la troisième pierre du mur ! Départ à 7h30.",
    "Attention, la patrouille des Renards approche du camp. Cachez le fanion.",
};

// What decoding the message's own code gives: the best that listening can do, but for the
// full stop of a last sentence, since the silence at the end of a recording ends nothing.
std::string readingOf(const std::string& message) {
    std::string text =
        DecodeMorse(builtTables(), ValiderMorse(builtTables(), message, {}).text, {}).text;
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

// The code up to its last letter's backslash.
std::string heardCodeOf(std::string code) {
    while (code.ends_with(R"(\\)"))
        code.pop_back();
    return code;
}

Ecoute listen(const std::string& wav) {
    std::istringstream in(wav);
    EcouteResult result = Ecouter(builtTables(), in);
    EXPECT_EQ(result.error, "");
    return result.ecoute.value_or(Ecoute{});
}

TEST(Ecouter, ReadsTheProgramsOwnSoundBack) {
    const struct {
        const char* name;
        int wpm;
        int farnsworth;
        ToneSettings tone;
    } cases[] = {
        {"8 wpm", 8, 0, {}},
        {"20 wpm, 8000 Hz, 400 Hz", 20, 0, {.sampleRate = 8000, .toneHz = 400}},
        {"30 wpm, 48000 Hz, 1200 Hz", 30, 0, {.sampleRate = 48000, .toneHz = 1200}},
        {"40 wpm", 40, 0, {}},
        {"Farnsworth 18/8", 18, 8, {.toneHz = 600}},
    };
    // Words of one or two letters put word gaps among few letter gaps; Farnsworth stretches
    // both.
    for (const std::string message :
         {kMessages[1], "Il y a le feu et on y va. Je te le dis : on y va a la mer !"}) {
        const std::string code = ValiderMorse(builtTables(), message, {}).text;
        const Rhythm rhythm = rhythmOf(builtTables(), code, {});
        for (const auto& c : cases) {
            ToneGenerator generator(rhythm, cadenceOf(c.wpm, c.farnsworth), c.tone);
            std::string wav;
            writeWav(generator, [&](std::string_view bytes) { wav += bytes; });
            const Ecoute heard = listen(wav);
            EXPECT_EQ(heard.decoded.text, readingOf(message)) << c.name;
            EXPECT_EQ(heard.morse, heardCodeOf(code)) << c.name;
            EXPECT_NEAR(heard.toneHz, c.tone.toneHz, 3) << c.name;
            EXPECT_NEAR(heard.wordsPerMinute, c.wpm, c.wpm * 0.1) << c.name;
            EXPECT_EQ(heard.decoded.unknownCount, 0u) << c.name;
        }
    }
}

TEST(Ecouter, ReadsNoisyDriftingAndFadingRecordings) {
    using testing::RecordingOptions;
    const struct {
        const char* name;
        RecordingOptions options;
    } cases[] = {
        {"8 wpm, 10 dB", {.wordsPerMinute = 8, .snrDb = 10}},
        {"15 wpm, 5 dB", {.wordsPerMinute = 15, .snrDb = 5}},
        {"22 wpm, 10 dB, 1000 Hz", {.wordsPerMinute = 22, .toneHz = 1000, .snrDb = 10}},
        {"30 wpm, 10 dB", {.wordsPerMinute = 30, .snrDb = 10}},
        {"12 wpm drifting 15 %", {.wordsPerMinute = 12, .snrDb = 10, .drift = 0.15}},
        {"25 wpm drifting 15 %", {.wordsPerMinute = 25, .snrDb = 10, .drift = 0.15}},
        {"speed doubling in the middle", {.wordsPerMinute = 12, .snrDb = 10, .speedChange = 2}},
        {"fading to a fifth", {.wordsPerMinute = 18, .snrDb = 15, .fadeTo = 0.2}},
        // What recordings of real games give.
        {"second half 10 dB weaker", {.wordsPerMinute = 15, .snrDb = 20, .dropDb = 10}},
        {"fading 20 dB every 2 s",
         {.wordsPerMinute = 15, .snrDb = 30, .fadingDb = 20, .fadingSeconds = 2}},
        {"8 s of noise first", {.wordsPerMinute = 15, .snrDb = 20, .leadSeconds = 8}},
        {"whistled at 3000 Hz", {.wordsPerMinute = 15, .toneHz = 3000, .snrDb = 6}},
        {"pitch drifting 500 -> 900 Hz",
         {.wordsPerMinute = 15, .toneHz = 500, .snrDb = 20, .toneEndHz = 900}},
        {"noise 20 dB louder from the middle",
         {.wordsPerMinute = 15, .snrDb = 25, .noiseRiseDb = 20}},
        {"noise 20 dB quieter from the middle",
         {.wordsPerMinute = 15, .snrDb = 5, .noiseRiseDb = -20}},
    };
    for (const auto& c : cases) {
        for (const char* message : kMessages) {
            const Ecoute heard = listen(testing::recording(builtTables(), message, c.options));
            EXPECT_EQ(heard.decoded.text, readingOf(message)) << c.name;
            EXPECT_TRUE(heard.heard) << c.name;
        }
    }
}

// A stretch of a message too weak to read (the sender turned away) comes out as unknown
// groups, about one for each letter lost, counted; the same stretch with no tone in it is a
// pause, and no group is invented in it, even in noise that a receiver's filter shaped.
TEST(Ecouter, SaysWhereAStretchWasTooWeakToRead) {
    const std::string message = kMessages[2];
    const std::string expected = readingOf(message);
    const std::string start = expected.substr(0, expected.find(" DES"));
    const std::string end = expected.substr(expected.find("CACHEZ"));
    const struct {
        double stretchDb;
        std::optional<double> noiseBandHz;
    } cases[] = {{30, {}}, {200, {}}, {200, 250}};
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        for (const auto& c : cases) {
            const Ecoute heard = listen(testing::recording(builtTables(), message,
                                                           {.wordsPerMinute = 15,
                                                            .snrDb = 20,
                                                            .noiseBandHz = c.noiseBandHz,
                                                            .stretchDb = c.stretchDb,
                                                            .stretchFrom = 0.4,
                                                            .stretchSeconds = 6,
                                                            .seed = seed}));
            const std::string& text = heard.decoded.text;
            EXPECT_TRUE(text.starts_with(start)) << text;
            EXPECT_TRUE(text.ends_with(end)) << text;
            if (c.stretchDb > 100) {
                EXPECT_EQ(text.find('['), text.npos) << text;
                continue;
            }
            // 6 s at 15 wpm: about 7 letters.
            EXPECT_GE(heard.decoded.unknownCount, 5u) << text;
            EXPECT_LE(heard.decoded.unknownCount, 9u) << text;
            EXPECT_NE(text.find("[?][?][?][?][?]"), text.npos) << text;
            for (const UnknownGroup& group : heard.decoded.unknownGroups)
                EXPECT_EQ(group.group, "?");
        }
    }
}

// The same at the start of the Morse (the sender far at first): the letters heard are kept,
// the stretch gives unknown groups before them.
TEST(Ecouter, SaysWhereTheMorseBeganTooWeakToRead) {
    const std::string message = std::string(kMessages[1]) + " " + kMessages[2];
    const std::string expected = readingOf(message);
    for (std::uint32_t seed = 1; seed <= 2; ++seed) {
        const Ecoute heard = listen(testing::recording(builtTables(), message,
                                                       {.wordsPerMinute = 15,
                                                        .snrDb = 20,
                                                        .stretchDb = 25,
                                                        .stretchFrom = 0,
                                                        .stretchSeconds = 10,
                                                        .seed = seed}));
        EXPECT_TRUE(heard.decoded.text.starts_with("[?][?][?]")) << heard.decoded.text;
        EXPECT_TRUE(heard.decoded.text.ends_with(expected.substr(expected.size() - 60)))
            << heard.decoded.text;
    }
}

// In noise as loud as the tone, each window's reading breaks in its own words, often into
// codes of no letter: read word by word, with the gaps and marks also decided each other way,
// the message keeps most of its letters and few unknown groups.
TEST(Ecouter, ReadsWordByWordInNoiseAsLoudAsTheTone) {
    using testing::RecordingOptions;
    const struct {
        RecordingOptions options;
        double leastRight;
    } cases[] = {
        {{.wordsPerMinute = 25, .snrDb = 0}, 0.935},
        {{.wordsPerMinute = 15, .snrDb = -3}, 0.84},
    };
    for (const auto& c : cases) {
        double right = 0;
        std::size_t unknownGroups = 0;
        RecordingOptions options = c.options;
        for (options.seed = 1; options.seed <= 3; ++options.seed) {
            for (const char* message : kMessages) {
                const Ecoute heard = listen(testing::recording(builtTables(), message, options));
                right += testing::lettersRight(readingOf(message), heard.decoded.text);
                unknownGroups += heard.decoded.unknownCount;
            }
        }
        EXPECT_GE(right / 9, c.leastRight) << c.options.wordsPerMinute;
        EXPECT_LE(unknownGroups, 2u) << c.options.wordsPerMinute;
    }
}

TEST(Ecouter, ReadsTheToneThatCarriesMorseAndNamesTheOther) {
    for (const double humHz : {400.0, 1200.0}) {
        const Ecoute heard = listen(
            testing::recording(builtTables(), kMessages[0],
                               {.wordsPerMinute = 15, .snrDb = 20, .humHz = humHz, .humDb = 6}));
        EXPECT_EQ(heard.decoded.text, readingOf(kMessages[0])) << humHz;
        EXPECT_NEAR(heard.toneHz, 700, 3) << humHz;
        EXPECT_NEAR(heard.otherToneHz.value_or(0), humHz, 3) << humHz;
    }
}

TEST(Ecouter, HearsNoMorseInNoiseHumOrAHeldWhistle) {
    using testing::RecordingOptions;
    const RecordingOptions cases[] = {
        {.snrDb = 0, .leadSeconds = 30},
        {.snrDb = 0, .leadSeconds = 30, .humHz = 100, .humDb = 10},
        {.snrDb = 10, .leadSeconds = 30, .humHz = 1000},
        {.leadSeconds = 5}, // digital silence
    };
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        for (RecordingOptions options : cases) {
            options.seed = seed;
            const Ecoute heard = listen(testing::recording(builtTables(), "", options));
            EXPECT_FALSE(heard.heard) << heard.decoded.text;
            EXPECT_EQ(heard.decoded.text, "");
        }
    }
}

} // namespace
} // namespace talvirance
