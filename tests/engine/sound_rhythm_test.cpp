/*
 * Follows Morse code on its way to sound: rhythmOf turns the code into timed steps, cadenceOf
 * gives the seconds per unit, ToneGenerator makes samples from both, and writeWav puts them in a
 * file that WavReader can read. Lengths are checked in units, then seconds, then exact samples. A
 * generator keeps a reading position, so a second reading needs a seek first. The last test
 * compares CodeSound, fed with pieces of a code, with this whole path.
 */
#include "engine/sound/codesound.h"
#include "engine/sound/generator.h"
#include "engine/sound/rhythm.h"
#include "engine/sound/wav.h"
#include "tests/engine/built_tables.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace talvirance {
namespace {

using test::builtTables;

// "PARIS" and the word gap after it: 31 units of marks and sign gaps, 19 of letter and word
// gaps.
constexpr const char* kParis = R"(.--.\.-\.-.\..\...\\)";

// Reads the steps by index into a vector, so that a whole rhythm can be compared at once.
std::vector<Element> elementsOf(const Rhythm& rhythm) {
    std::vector<Element> elements;
    for (std::size_t i = 0; i < rhythm.size(); ++i)
        elements.push_back(rhythm.element(i));
    return elements;
}

// Reads from the generator's current position until it gives no more samples, and leaves it at the
// end: call seek before reading the same generator again.
std::vector<std::int16_t> allSamples(ToneGenerator& generator, std::size_t block) {
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> buffer(block);
    // The last block may be partly filled, so only the first count samples are taken; the rest of
    // the buffer still holds the block before.
    while (const std::size_t count = generator.generate(buffer))
        samples.insert(samples.end(), buffer.begin(), buffer.begin() + count);
    return samples;
}

TEST(Rhythm, ReadsEveryLookAndSeparator) {
    using E = Element;
    // The first switch of look exchanges ti and ta, the second reads 0 and 1 in place of dot and
    // dash. With both set, 1 is a ti and 0 a ta. A sign gap has no character of its own: it comes
    // from two marks standing side by side.
    const struct {
        const char* name;
        std::string code;
        MorseOptions look;
        std::vector<Element> elements;
        // Counts characters, not bytes: é takes two bytes in UTF-8, yet é and x together count as
        // 2.
        std::size_t skipped;
    } cases[] = {
        {"dots and dashes", R"(.-\)", {}, {E::Ti, E::SignGap, E::Ta, E::LetterGap}, 0},
        {"ti and ta exchanged",
         R"(-.\)",
         {true, false},
         {E::Ti, E::SignGap, E::Ta, E::LetterGap},
         0},
        {"binary look", R"(01\)", {false, true}, {E::Ti, E::SignGap, E::Ta, E::LetterGap}, 0},
        {"binary look exchanged",
         R"(10\)",
         {true, true},
         {E::Ti, E::SignGap, E::Ta, E::LetterGap},
         0},
        {"word and sentence",
         R"(.\\-\\\.)",
         {},
         {E::Ti, E::WordGap, E::Ta, E::SentenceGap, E::Ti},
         0},
        {"four backslashes are a sentence", R"(.\\\\-)", {}, {E::Ti, E::SentenceGap, E::Ta}, 0},
        {"leading separators are silence", R"(\\.)", {}, {E::WordGap, E::Ti}, 0},
        {"layout of other tools",
         ". -   .",
         {},
         {E::Ti, E::LetterGap, E::Ta, E::WordGap, E::Ti},
         0},
        {"unknown characters skipped", ".x-\\", {}, {E::Ti, E::SignGap, E::Ta, E::LetterGap}, 1},
        {"signs of another look skipped",
         R"(.0\-\)",
         {},
         {E::Ti, E::LetterGap, E::Ta, E::LetterGap},
         1},
        {"a group of unknowns leaves the longer gap, each character counted once",
         R"(.\éx\\-)",
         {},
         {E::Ti, E::WordGap, E::Ta},
         2},
        {"empty", "", {}, {}, 0},
    };
    for (const auto& c : cases) {
        const Rhythm rhythm = rhythmOf(builtTables(), c.code, c.look);
        EXPECT_EQ(elementsOf(rhythm), c.elements) << c.name;
        EXPECT_EQ(rhythm.skipped, c.skipped) << c.name;
    }
}

// Long enough for the units and groups kept every few dozen steps to be added up from.
TEST(Rhythm, StepsKnowTheirLetterAndTheUnitsBefore) {
    // S (5 units, a letter gap of 3) then O (11 units, 3): 12 steps in 8 bytes.
    constexpr std::size_t kTimes = 40;
    std::string code;
    for (std::size_t i = 0; i < kTimes; ++i)
        code += R"(...\---\)";
    const Rhythm rhythm = rhythmOf(builtTables(), code, {});
    ASSERT_EQ(rhythm.size(), 12 * kTimes);
    for (std::size_t i = 0; i < rhythm.size(); ++i) {
        // Steps 0 to 5 of each dozen are the S and its letter gap, steps 6 to 11 the O and its
        // own.
        const std::size_t so = i / 12;
        const bool o = i % 12 >= 6;
        // A group is the byte offset of the letter's first sign and its number of signs, without
        // the backslash. Step 17 is the gap after the second S, so its group is {8, 3}; step 18
        // opens the second O, at offset 12.
        EXPECT_EQ(rhythm.groupOf(i), (Group{static_cast<std::uint32_t>(8 * so + (o ? 4 : 0)), 3}))
            << i << (i % 6 == 5 ? ": a letter gap belongs to its letter" : "");
        // Each S and O pair adds 5 + 11 = 16 character units and 3 + 3 = 6 gap units; the loop
        // then adds the steps of the current pair. Sign gaps count as character units. Before step
        // 18 this gives 16 + 5 = 21 and 6 + 3 = 9.
        Units before{16 * so, 6 * so};
        for (std::size_t j = 12 * so; j < i; ++j)
            (isSpacing(rhythm.element(j)) ? before.gapUnits : before.charUnits) +=
                unitsOf(rhythm.element(j));
        EXPECT_EQ(rhythm.unitsBefore(i), before) << i;
    }
    EXPECT_EQ(rhythm.charUnits, 16 * kTimes);
    EXPECT_EQ(rhythm.gapUnits, 6 * kTimes);
}

TEST(Cadence, FollowsParisAndTheArrlFormula) {
    // A unit lasts 1.2 / wpm seconds. A Farnsworth speed of 0, or one not below the character
    // speed, leaves the gaps unstretched. At 20/10 the gap unit is (1200 - 372) / 200 / 19, about
    // 0.218 s. Speeds of 2 and 50 give the units of 5 and 40 wpm, the limits.
    const struct {
        int wpm;
        int farnsworth;
        double unit;
        double gapUnit;
    } cases[] = {
        {20, 0, 0.06, 0.06},
        {20, 20, 0.06, 0.06},
        {20, 25, 0.06, 0.06},
        {20, 10, 0.06, (60.0 * 20 - 37.2 * 10) / (10 * 20) / 19},
        {18, 5, 1.2 / 18, (60.0 * 18 - 37.2 * 5) / (5 * 18) / 19},
        {2, 0, 0.24, 0.24},
        {50, 0, 0.03, 0.03},
    };
    for (const auto& c : cases) {
        const Cadence cadence = cadenceOf(c.wpm, c.farnsworth);
        EXPECT_DOUBLE_EQ(cadence.unitSeconds, c.unit) << c.wpm << "/" << c.farnsworth;
        EXPECT_DOUBLE_EQ(cadence.gapUnitSeconds, c.gapUnit) << c.wpm << "/" << c.farnsworth;
    }
}

TEST(Cadence, ParisLastsOneMinuteOverTheEffectiveSpeed) {
    const Rhythm paris = rhythmOf(builtTables(), kParis, {});
    EXPECT_EQ(paris.charUnits + paris.gapUnits, 50u);
    for (const auto& [wpm, effective] : {std::pair{20, 20}, {20, 10}, {25, 13}, {40, 5}, {5, 5}}) {
        // For 20/10, the 31 character units take 1.86 s and the 19 gap units 4.14 s: 6 s in all,
        // which is 60 / 10.
        const Cadence cadence = cadenceOf(wpm, effective);
        EXPECT_NEAR(cadence.secondsBefore(paris.charUnits, paris.gapUnits), 60.0 / effective, 1e-9)
            << wpm << "/" << effective;
    }
}

TEST(ToneGenerator, CountsTheSamplesOfMarksAndGaps) {
    const struct {
        const char* name;
        std::string code;
        int wpm;
        int farnsworth;
        int rate;
        // Lengths of the first steps only, which may be fewer than the rhythm has. At 20 wpm and
        // 22050 Hz a unit is 0.06 * 22050 = 1323 samples, and a ta three times that. The 161280
        // samples at 5 wpm are a sentence gap of 14 units.
        std::vector<std::uint64_t> lengths;
        std::uint64_t steps; // samples from the first step's start to the last one's end
    } cases[] = {
        {"PARIS at 20 wpm", kParis, 20, 0, 22050, {1323, 1323, 3969}, 66150},
        {"PARIS at 20 wpm, 8000 Hz", kParis, 20, 0, 8000, {480, 480, 1440}, 24000},
        {"5 wpm, 48000 Hz", R"(..\\\-)", 5, 0, 48000, {11520, 11520, 11520, 161280, 34560}, 230400},
        {"40 wpm, 8000 Hz", R"(-\\.)", 40, 0, 8000, {720, 1680, 240}, 2640},
        // A gap unit of 0.2178947 s: lengths are rounded at each step's start, not added up.
        {"Farnsworth 20/10", R"(.\-\\.)", 20, 10, 8000, {480, 5229, 1440, 12203, 480}, 19832},
    };
    for (const auto& c : cases) {
        const Rhythm rhythm = rhythmOf(builtTables(), c.code, {});
        const ToneGenerator generator(rhythm, cadenceOf(c.wpm, c.farnsworth),
                                      {.sampleRate = c.rate});
        // A length is the difference between two starts, so it can differ from the step's own
        // rounded length. In the Farnsworth case the letter gap is 5229.47 samples and the word
        // gap 12202.11; the fractions add up to 0.58, which rounds the start after the word gap up
        // and makes that gap 12203.
        for (std::size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_EQ(generator.startOf(i + 1) - generator.startOf(i), c.lengths[i])
                << c.name << ", step " << i;
        // The index one past the last step is valid and gives the sample where the steps end.
        const std::uint64_t end = generator.startOf(rhythm.size());
        EXPECT_EQ(end - generator.startOf(0), c.steps) << c.name;
        for (std::size_t i = 0; i < rhythm.size(); ++i)
            EXPECT_EQ(generator.stepAt(generator.startOf(i)), i) << c.name;
        // A step holds its first sample but not its end: the sample at end already belongs to no
        // step, which stepAt tells by returning the number of steps.
        EXPECT_EQ(generator.stepAt(end - 1), rhythm.size() - 1) << c.name;
        EXPECT_EQ(generator.stepAt(end), rhythm.size()) << c.name;
    }
}

// Other decoders misread a first mark at the very first sample and drop a last letter whose
// end is not followed by a long silence.
TEST(ToneGenerator, SoundsASilenceBeforeTheFirstMarkAndHalfASecondAfterTheLast) {
    const struct {
        const char* name;
        std::string code;
        int wpm;
        int rate;
    } cases[] = {
        {"ends on a mark", R"(.-\-)", 20, 22050},
        {"ends on a letter gap", R"(-.\)", 5, 8000},
        {"40 wpm, 48000 Hz", R"(...\)", 40, 48000},
        {"nothing to play", "", 15, 22050},
    };
    for (const auto& c : cases) {
        const Rhythm rhythm = rhythmOf(builtTables(), c.code, {});
        // The Farnsworth speed of 5 stretches the gaps, but the silence before the first mark must
        // still follow the character speed.
        ToneGenerator generator(rhythm, cadenceOf(c.wpm, 5), {.sampleRate = c.rate});
        const std::vector<std::int16_t> samples = allSamples(generator, 4096);
        ASSERT_EQ(samples.size(), generator.totalSamples()) << c.name;
        if (c.code.empty()) {
            EXPECT_EQ(samples.size(), 0u) << "no silence either";
            continue;
        }
        // Three quarters of a unit: at 20 wpm and 22050 Hz, 0.75 * 0.06 * 22050 = 992.25, so 992
        // samples.
        const auto lead = static_cast<std::size_t>(std::lround(0.75 * 1.2 / c.wpm * c.rate));
        EXPECT_EQ(generator.stepsStart(), lead) << c.name;
        EXPECT_EQ(generator.startOf(0), lead) << c.name;
        const auto sounding = [](std::int16_t sample) {
            return sample != 0;
        };
        // The first sample that is not zero must come after lead, not at it, since the mark's own
        // first sample is still zero.
        const auto first = std::find_if(samples.begin(), samples.end(), sounding);
        const auto last = std::find_if(samples.rbegin(), samples.rend(), sounding);
        // A mark rises from silence over its edge.
        EXPECT_GT(first - samples.begin(), lead) << c.name;
        EXPECT_LT(first - samples.begin(), lead + kEdgeSeconds * c.rate) << c.name;
        EXPECT_FALSE(generator.isMarkAt(lead - 1)) << c.name;
        EXPECT_TRUE(generator.isMarkAt(lead)) << c.name;
        // Counted from the end, this distance is the number of zero samples after the last sound.
        // A code that ends on a gap has that gap on top of the half second.
        EXPECT_GE(last - samples.rbegin(), c.rate / 2) << c.name;
        // The closing silence lies after the last step, so it has no step of its own.
        EXPECT_EQ(generator.stepAt(samples.size() - 1), rhythm.size()) << c.name;
    }
}

TEST(ToneGenerator, ShapesTheEdgesOfEachMark) {
    const Rhythm rhythm = rhythmOf(builtTables(), R"(.\)", {});
    // Full volume makes the 16-bit peak the level to compare with.
    ToneGenerator generator(rhythm, cadenceOf(20), {.sampleRate = 22050, .volume = 1.0});
    const std::vector<std::int16_t> all = allSamples(generator, 4096);
    // Drops the leading silence, so that index 0 is the mark's first sample. The mark fills
    // samples 0 to 1322.
    const std::span samples = std::span(all).subspan(generator.startOf(0));
    // One unit of mark and three of letter gap.
    ASSERT_GE(samples.size(), 1323u * 4);
    constexpr int kPeak = 32767;
    EXPECT_LT(std::abs(samples[0]), kPeak / 100);
    EXPECT_LT(std::abs(samples[1]), kPeak / 100);
    EXPECT_LT(std::abs(samples[1322]), kPeak / 100);
    EXPECT_EQ(samples[1323], 0) << "silence after the mark";
    // 5 ms in, the edge is over: the tone is at full level.
    int peakInEdge = 0;
    int peakAfterEdge = 0;
    // The first 30 samples, about 1.4 ms, go to one peak and the rest of the mark to the other.
    // The falling edge is in the second part, but cannot lower a maximum.
    for (std::size_t i = 0; i < 1323; ++i)
        (i < 30 ? peakInEdge : peakAfterEdge) =
            std::max(i < 30 ? peakInEdge : peakAfterEdge, std::abs(int{samples[i]}));
    EXPECT_LT(peakInEdge, kPeak / 4);
    EXPECT_GT(peakAfterEdge, kPeak * 99 / 100);
}

TEST(ToneGenerator, GivesTheSameSoundWhateverTheBlocks) {
    const Rhythm rhythm = rhythmOf(builtTables(), R"(-.-.\--.-\\\.)", {});
    ToneGenerator generator(rhythm, cadenceOf(30, 12), {.sampleRate = 11025, .toneHz = 1000});
    const std::vector<std::int16_t> whole = allSamples(generator, 1 << 20);
    for (const std::size_t block : {1u, 7u, 1000u}) {
        // The reading before ran to the end; without this the next one would give nothing.
        generator.seek(0);
        EXPECT_EQ(allSamples(generator, block), whole) << block;
    }
    // Step 5 is a sign gap inside the first letter. The marks after it must still match the whole
    // sound sample for sample, so seeking has to restore the tone's phase too.
    const std::uint64_t middle = generator.startOf(5) + 17;
    generator.seek(middle);
    EXPECT_EQ(allSamples(generator, 333),
              std::vector<std::int16_t>(whole.begin() + middle, whole.end()));
}

TEST(Wav, WritesAStandardHeaderAndReadsItsFilesBack) {
    const Rhythm rhythm = rhythmOf(builtTables(), R"(...\---\...\)", {});
    ToneGenerator generator(rhythm, cadenceOf(25), {.sampleRate = 16000});
    std::string file;
    ASSERT_FALSE(writeWav(generator, [&](std::string_view bytes) { file += bytes; }));
    // A header of 44 bytes, then two bytes for each sample of the single channel.
    ASSERT_EQ(file.size(), 44 + 2 * generator.totalSamples());
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(file.substr(36, 4), "data");

    // The samples to compare start from the first one, wherever writing the file left the
    // generator.
    generator.seek(0);
    const std::vector<std::int16_t> samples = allSamples(generator, 4096);
    std::istringstream in(file);
    WavReader reader(in);
    ASSERT_EQ(reader.error(), "");
    EXPECT_EQ(reader.format().sampleRate, 16000);
    EXPECT_EQ(reader.format().channels, 1);
    EXPECT_EQ(reader.format().frames, samples.size());
    // Ten places more than needed: a reader that gave too many samples would make got too large,
    // instead of being stopped by the end of the buffer.
    std::vector<float> read(samples.size() + 10);
    std::size_t got = 0;
    while (const std::size_t count = reader.read(std::span(read).subspan(got)))
        got += count;
    ASSERT_EQ(got, samples.size());
    // Exact equality holds because a 16-bit value fits in a float's mantissa and dividing by a
    // power of two loses nothing.
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(read[i], samples[i] / 32768.0f) << i;
}

// A code handed over in pieces of any size sounds as the whole: gaps that characters skipped
// between two runs join into the longer across a piece's end, characters of several bytes
// split, a code that ends inside a group or a run, a code of many steps.
TEST(CodeSound, PiecesSoundAsTheWholeCode) {
    std::string many;
    for (int i = 0; i < 12; ++i)
        many += R"(\.-\x\\-...\é\\\-.-.\\ --.. / ...-.-  .-.-.-\.)";
    const std::vector<std::string> codes = {
        kParis, R"(\.-\x\\-...\é\\\-.-.\\ --.. / ...-.-  .-.-.-\.)",
        many,   ".-\n-...\r\n\n-.-.\t..",
        "x€y",  "",
    };
    const Cadence cadence = cadenceOf(20, 10);
    const ToneSettings settings{.sampleRate = 8000};
    for (const std::string& code : codes) {
        const Rhythm whole = rhythmOf(builtTables(), code, {});
        ToneGenerator generator(whole, cadence, settings);
        std::string wav;
        ASSERT_FALSE(writeWav(generator, [&](std::string_view bytes) { wav += bytes; }));
        // Pieces of 1 and 2 bytes cut the three bytes of € apart, while 100 hands the shorter
        // codes over in one go.
        for (const std::size_t piece : {1, 2, 3, 7, 100}) {
            SCOPED_TRACE(testing::Message() << "« " << code << " » in pieces of " << piece);
            // Each call hands over the whole code from its start, so it can be run more than once.
            // It refers to code and piece, which outlive the sound built from it.
            const auto handCode = [&](const Sink& sink) {
                for (std::size_t at = 0; at < code.size(); at += piece)
                    sink(std::string_view(code).substr(at, piece));
            };
            const CodeSound sound(builtTables(), handCode, {}, cadence, settings);
            EXPECT_EQ(sound.totalSamples(), generator.totalSamples());
            EXPECT_EQ(sound.skipped(), whole.skipped);
            std::string pieces;
            ASSERT_FALSE(sound.writeWav([&](std::string_view bytes) { pieces += bytes; }));
            // Compared as a plain condition, since EXPECT_EQ would print both binary files on a
            // mismatch.
            EXPECT_TRUE(pieces == wav);
        }
    }
}

} // namespace
} // namespace talvirance
