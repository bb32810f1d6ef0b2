#include "engine/coding/morse.h"
#include "engine/coding/pipelines.h"
#include "engine/reading/decodestream.h"
#include "engine/reading/decoding.h"
#include "engine/reading/groupreader.h"
#include "engine/reading/lookcounter.h"
#include "engine/reading/signmasks.h"
#include "engine/reading/twosignreader.h"
#include "tests/engine/built_tables.h"

#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace talvirance {
namespace {

using test::builtTables;

// The groups of the four looks of a code, each with the end-of-work signal of Morse in its
// signs, so that every look has a group that ends the message.
template <class Options, class Pipeline>
std::array<TwoSignGroups, LookCounts::kLooks> looksOf(Pipeline pipeline) {
    const auto groupsOf = [&](const Options& look) {
        const auto codeOf = [&](std::string_view message) {
            return pipeline(builtTables(), message, look).text;
        };
        TwoSignGroups groups(codeOf);
        const auto signs = groups.signs().value();
        groups.add(App("...-.-", std::string(1, signs[0]), std::string(1, signs[1])), {{}, true});
        return groups;
    };
    return {groupsOf({false, false}), groupsOf({true, false}), groupsOf({false, true}),
            groupsOf({true, true})};
}

struct Code {
    const char* name;
    std::array<TwoSignGroups, LookCounts::kLooks> looks;
};

const std::vector<Code>& codes() {
    static const std::vector<Code> all = {
        {"Morse", looksOf<MorseOptions>([](auto&&... a) { return ValiderMorse(a...); })},
        {"binary", looksOf<BinaireOptions>([](auto&&... a) { return ValiderBinaire(a...); })},
    };
    return all;
}

// Random codes made mostly of signs of both alphabets and of runs of backslashes, as the
// program writes them, or of the runs of other tools (blanks and slashes, or line breaks), in
// pieces that fall across windows of masks: long groups and runs, other bytes in and between
// groups, the signal of the end of a message, separators of the other layouts.
std::string randomCode(std::mt19937& random) {
    const std::string_view signs[] = {".-", "01"};
    const std::string_view others[] = {"x", "\xC3\xA9", "\\ \\", " ", "/", "\r\n", "\\\n"};
    // Runs of each layout, the most frequent first.
    const std::vector<std::string_view> layouts[] = {
        {"\\", "\\\\", "\\\\\\", "\\\\\\\\"},
        {" ", "   ", " / ", "  ", "/", "//"},
        {"\n", "\n\n", "\r\n", "\n/\n", "\n \n"},
    };
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> pieces(0, 150);
    std::string code;
    const std::string_view alphabet = signs[percent(random) % 2];
    const int layout = percent(random);
    const std::vector<std::string_view>& runs = layouts[layout < 60 ? 0 : layout < 80 ? 1 : 2];
    for (int i = pieces(random); i > 0; --i) {
        const int kind = percent(random);
        if (kind < 2) {
            code += others[static_cast<std::size_t>(percent(random)) % std::size(others)];
            continue;
        }
        const int size = kind < 4 ? 70 : kind < 10 ? 7 : 1 + percent(random) % 6;
        const std::string_view from = kind < 12 ? signs[percent(random) % 2] : alphabet;
        for (int s = 0; s < size; ++s)
            code += from[static_cast<std::size_t>(percent(random)) % 2];
        // Without a run, the group goes on with the next piece.
        const int run = percent(random);
        if (run < 2)
            code.append(70, runs[0][0]);
        else if (run >= 5)
            code += runs[run < 60 ? 0 : static_cast<std::size_t>(run) % runs.size()];
    }
    return code;
}

void expectSameReading(const DecodeResult& fast, const DecodeResult& expected) {
    EXPECT_EQ(fast.text, expected.text);
    EXPECT_EQ(fast.unknownCount, expected.unknownCount);
    ASSERT_EQ(fast.unknownGroups.size(), expected.unknownGroups.size());
    for (std::size_t i = 0; i < fast.unknownGroups.size(); ++i) {
        EXPECT_EQ(fast.unknownGroups[i].group, expected.unknownGroups[i].group);
        EXPECT_EQ(fast.unknownGroups[i].offset, expected.unknownGroups[i].offset);
        EXPECT_EQ(fast.unknownGroups[i].index, expected.unknownGroups[i].index);
    }
    ASSERT_EQ(fast.endedEarly.has_value(), expected.endedEarly.has_value());
    if (fast.endedEarly) {
        EXPECT_EQ(fast.endedEarly->signalOffset, expected.endedEarly->signalOffset);
        EXPECT_EQ(fast.endedEarly->unreadOffset, expected.endedEarly->unreadOffset);
    }
}

DecodeResult readPieceByPiece(std::string_view code, const TwoSignGroups& groups) {
    return readGroups(code, [&](std::string_view group) { return groups.meaningOf(group); });
}

// The reader that takes 64 bytes at a time reads as the one that takes a piece at a time, and
// the unknown groups it counts in each look are those a reading in that look finds.
TEST(TwoSignReader, ReadsAndCountsAsThePieceByPieceReader) {
    std::mt19937 random(20261219);
    for (int i = 0; i < 400; ++i) {
        const std::string code = randomCode(random);
        for (const Code& c : codes()) {
            SCOPED_TRACE(testing::Message() << c.name << " code «" << code << "»");
            for (std::size_t look = 0; look < LookCounts::kLooks; ++look) {
                SCOPED_TRACE(testing::Message() << "look " << look);
                CodeLayout layout(code);
                LookCounts counts(c.looks);
                expectSameReading(readTwoSigns(code, c.looks[look], layout, &counts),
                                  readPieceByPiece(code, c.looks[look]));
                for (std::size_t other = 0; other < LookCounts::kLooks; ++other)
                    EXPECT_EQ(counts.unknownCount(other),
                              readPieceByPiece(code, c.looks[other]).unknownCount)
                        << "counted in look " << other;
            }
        }
    }
}

// The counter that reads no text counts in each look, with the masks of any look and added up
// over parts cut before groups, the unknown groups a reading in that look finds.
TEST(LookCounter, CountsInPartsAsAReadingInEachLook) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> length(1, 200);
    for (int i = 0; i < 400; ++i) {
        const std::string code = randomCode(random);
        for (const Code& c : codes()) {
            SCOPED_TRACE(testing::Message() << c.name << " code «" << code << "»");
            for (const TwoSignGroups& masked : c.looks) {
                const LookCounter counter(c.looks, masked);
                LookCounts counts(c.looks);
                std::string_view rest = code;
                while (const std::size_t cut = lastGroupStart(rest.substr(0, length(random)))) {
                    counts.add(counter.count(rest.substr(0, cut)));
                    rest.remove_prefix(cut);
                }
                counts.add(counter.count(rest));
                for (std::size_t look = 0; look < LookCounts::kLooks; ++look)
                    EXPECT_EQ(counts.unknownCount(look),
                              readPieceByPiece(code, c.looks[look]).unknownCount)
                        << "counted in look " << look;
            }
        }
    }
}

// `code` handed to a stream in parts that end where lastGroupStart() cuts a prefix of random
// length, as the tool reads it block by block, one in two of those that may be read apart
// (after the first, without layout separators) read so and joined; its text gathered from
// the sink.
template <class Options>
DecodeResult readInParts(std::string_view code, const Options& look, std::mt19937& random) {
    std::string text;
    const Sink sink = [&text](std::string_view piece) {
        text.append(piece);
    };
    DecodeStream stream(builtTables(), look, sink, 5);
    std::uniform_int_distribution<std::size_t> length(1, 40);
    auto read = [&, first = true](std::string_view part, bool last) mutable {
        if (!std::exchange(first, false) && !holdsLayoutSeparator(part) && random() % 2 == 0)
            stream.join(stream.readApart(part, last));
        else
            stream.read(part, last);
    };
    while (!code.empty()) {
        const std::size_t cut = lastGroupStart(code.substr(0, length(random)));
        if (cut == 0)
            break;
        read(code.substr(0, cut), false);
        code.remove_prefix(cut);
    }
    read(code, true);
    DecodeResult result = stream.finish();
    result.text = std::move(text);
    return result;
}

// Random codes of every layout, and the hard cases of a code cut in parts: a letter-per-line
// layout that only its end tells, or that a word run far on overturns, the end signal as the
// last group of a part, separators before the first group and a sentence run at the end, a
// part read apart while parts before it wait for their layout, or after the end signal; codes
// rewritten before they are read.
TEST(DecodeStream, ReadsACodeInPartsAsTheWholeCode) {
    std::mt19937 random(20261221);
    std::vector<std::string> codesToRead = {
        ".-\\-...\\\\-.-.\\\\\\",
        ".-\n-...\n-.-.\n\n.-\n-\n",
        "  \\\\.-\n-...\n-.-.\n.-\n-.-.\n.-\n-...\n-.-. -...\n",
        ".-\\\\...-.-\\\\ \\\\-...\\\\-.-.",
        ".-/-... -.-.\r\n\r\n-..\r\n.\r\n\xC3\xA9\r\n\\\\\\",
        "0\\\\1\\\\10\\\\\\\\11\n100\n101",
        ".-\n-...\n-.-.\\\\.-\\-...\\-.-.\\\\\\",
        "-.-.\\.-\\...-.-\\-...\\\\..--..\\\\",
        // Written as people write it: rewritten before it is read, with its offsets.
        "\xEF\xBB\xBF« ·− −··· ······ −·−· / ·− »",
        "ti-ta ta-ti-ti-ti ta-ti-ta-ti / ti-ti-ti-ta-ti-ta ta",
        "... --- .../.... . .-.. .--.",
        "10010 00101 01110 00100 / 00101 11010",
        "01001000 01101001 00000001 00100000 11000011 10101001",
    };
    for (int i = 0; i < 300; ++i)
        codesToRead.push_back(randomCode(random));
    for (const std::string& code : codesToRead) {
        SCOPED_TRACE(testing::Message() << "code «" << code << "»");
        for (const MorseOptions look : {MorseOptions{false, false}, MorseOptions{true, true}})
            expectSameReading(readInParts(code, look, random),
                              DecodeMorse(builtTables(), code, look));
        for (const BinaireOptions look :
             {BinaireOptions{false, false}, BinaireOptions{true, false}})
            expectSameReading(readInParts(code, look, random),
                              DecodeBinaire(builtTables(), code, look));
    }
}

// Bytes of every value, the signs and separators among them often, the signs themselves of
// every value.
TEST(SignMasks, TellTheBytesAsOneByteAtATime) {
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 2000; ++i) {
        const std::array<char, 2> signs = {static_cast<char>(byte(random)),
                                           static_cast<char>(byte(random))};
        std::array<char, kMaskedBytes> bytes;
        for (char& b : bytes) {
            const int pick = byte(random) % 4;
            b = pick < 2    ? signs[static_cast<std::size_t>(pick)]
                : pick == 2 ? kGroupSeparators[static_cast<std::size_t>(byte(random)) %
                                               kGroupSeparators.size()]
                            : static_cast<char>(byte(random));
        }
        const SignMasks expected = signMasksByByte(bytes.data(), signs[0], signs[1]);
        std::vector<SignMasks> fast = {signMasks(bytes.data(), signs[0], signs[1])};
#if defined(TALVIRANCE_AVX2_BMI2)
        if (hasAvx2AndBmi2())
            fast.push_back(signMasksAvx2(bytes.data(), signs[0], signs[1]));
#endif
        for (const SignMasks& masks : fast) {
            ASSERT_EQ(masks.signs, expected.signs) << i;
            ASSERT_EQ(masks.seconds, expected.seconds) << i;
            ASSERT_EQ(masks.backslashes, expected.backslashes) << i;
        }
        for (const std::string_view set : {kGroupSeparators, kLayoutSeparators})
            ASSERT_EQ(setMask(bytes.data(), set), setMaskByByte(bytes.data(), set)) << i;
        if (setMaskByByte(bytes.data(), kLayoutSeparators) != 0) {
            ASSERT_TRUE(mayHoldLayoutSeparator(bytes.data())) << i;
        }
    }
}

} // namespace
} // namespace talvirance
