#include "engine/coding/pipelines.h"
#include "engine/reading/decoding.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace talvirance {
namespace {

using test::builtTables;
using test::TextCase;

constexpr MorseOptions kMorseLooks[] = {{false, false}, {true, false}, {false, true}, {true, true}};
constexpr BinaireOptions kBinaireLooks[] = {
    {false, false}, {true, false}, {false, true}, {true, true}};

TEST(DecodeMorse, ReadsTheLayoutsOfSeparators) {
    const TextCase cases[] = {
        {"empty", "", ""},
        {"separators only", R"(\\\ / \)", ""},
        {"one word", R"(...\---\...\)", "SOS"},
        {"last backslash missing", R"(...\---\...)", "SOS"},
        {"two backslashes end a word", R"(.-\\-...\)", "A B"},
        // «Oui. Non» codes to this: the sentence ends between the words, not after the last.
        {"sentence between two", R"(---\..-\..\\\-.\---\-.\)", "OUI. NON"},
        {"sentence at the end", R"(---\..-\..\\\)", "OUI."},
        {"runs of four to nine read as three", R"(.\\\\-\\\\\.\\\\\\\\\-\)", "E. T. E. T"},
        {"leading separators", R"(\\\.-\)", "A"},
        {"leading word end of a mark", R"(\\.-\)", "A"},
        {"trailing word end", R"(.-\\)", "A"},
        {"digits", R"(.----\..---\....\...--\-----\)", "12H30"},
        {"blanks inside backslash runs", "-\\ \\\r\n.\\", "T E"},
        {"spaces between letters", ".- -...", "AB"},
        {"two spaces still between letters", ".-  -...", "AB"},
        {"three spaces between words", ".- -...   -.-.", "AB C"},
        {"slash between letters", ".-/-...", "AB"},
        {"spaced slash between words", ".- -... / -.-.", "AB C"},
        {"two slashes between words", ".-/-...//-.-.", "AB C"},
        {"line break between words", ".- -...\r\n-.-.", "AB C"},
        {"tab is a blank", ".-\t-...", "AB"},
        {"unknown group kept between brackets", R"(...\...---...\)", "S[...---...]"},
        {"group of other signs", R"(.-\xy\)", "A[xy]"},
        {"UTF-8 kept whole", R"(.-\é→\)", "A[é→]"},
        {"six signs", R"(......\)", "[......]"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeMorse(builtTables(), c.input, {}).text, c.expected);
    }
}

// Each layout as the tools that write it lay it out, written here by hand.
TEST(DecodeMorse, ReadsTheLayoutsOfOtherTools) {
    const TextCase cases[] = {
        // One letter per line, a line holding one space between words, the end-of-work signal
        // last: the classic game's way.
        {"one letter per line", "...\n---\n...\n \n....\n.\n.-..\n.--.\n...-.-\n", "SOS HELP"},
        {"one letter per line, empty line and CR LF", "...\r\n---\r\n\r\n-.-.\r\n.-\r\n", "SO CA"},
        {"one letter per line, slash line", "...\n/\n---\n", "S O"},
        {"one word per line stays words", "... --- ...\n.- -...\n", "SOS AB"},
        {"two letters on one line: lines are words", "...\n--- ...\n", "S OS"},
        {"bars", ".-|-...|-.-.||-..|.|..-.|/|--.", "ABC DEF G"},
        {"spaced bars", ".- | -... || -.-.", "AB C"},
        {"punctuation and É",
         ".-.-.- --..-- ..--.. .----. -.-.-- -..-. -.--. -.--.- .-... ---... -.-.-. -...- "
         ".-.-. -....- ..--.- .-..-. .--.-. ..-..",
         ".,?'!/()&:;=+-_\"@É"},
        {"punctuation in a sentence", "-.-. .- ..-.. .-.-.- / --- ..- .. ..--..", "CAÉ. OUI?"},
        {"end of work ends the message", "... --- ... ...-.- .- .-", "SOS"},
        {"end of work after a sentence end", R"(...\---\...\\\...-.-\)", "SOS."},
        {"program's own code unchanged", R"(-.-.\.-\\-...\\\.\)", "CA B. E"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeMorse(builtTables(), c.input, {}).text, c.expected);
    }
    // The same groups in the other looks of the coding panel, the same layout in binary.
    EXPECT_EQ(DecodeMorse(builtTables(), "000\n111\n \n100\n010101\n000101\n", {false, true}).text,
              "SO D.");
    EXPECT_EQ(DecodeBinaire(builtTables(), "1\n10\n\n11\n", {}).text, "AB C");
}

// What the end-of-work signal leaves unread is said, not dropped unseen.
TEST(DecodeMorse, TellsWhereTheEndOfWorkLeftGroupsUnread) {
    const DecodeResult ended = DecodeMorse(builtTables(), "... --- ...-.- .- [", {});
    EXPECT_EQ(ended.text, "SO");
    ASSERT_TRUE(ended.endedEarly);
    EXPECT_EQ(ended.endedEarly->signalOffset, 8u);
    EXPECT_EQ(ended.endedEarly->unreadOffset, 15u);
    EXPECT_EQ(ended.unknownCount, 0u);
    EXPECT_FALSE(DecodeMorse(builtTables(), "... ...-.-\n \n", {}).endedEarly);
    // In the swapped look the signal is written ---.-.; read by --auto in that look too.
    const MorseAutoResult swapped = DecodeMorseAuto(builtTables(), "... --- ... ---.-. xx yy zz");
    EXPECT_EQ(swapped.decoded.text, "OSO");
    EXPECT_TRUE(swapped.look.OptTiTa);
}

TEST(LeadingGroups, CutsAfterASeparatorOrBetweenCharacters) {
    const struct {
        const char* name;
        std::string_view code;
        std::size_t maxBytes;
        std::string_view expected;
    } cases[] = {
        {"short enough", R"(.-\-\)", 5, R"(.-\-\)"},
        {"after the last separator", R"(.-\-...\-.-.)", 9, R"(.-\-...\)"},
        {"a separator of other tools", ".- -.../-.-.", 10, ".- -.../"},
        {"separator last in the limit", R"(.-\-.-.)", 3, R"(.-\)"},
        {"no separator, between characters", "ééé", 3, "é"},
        {"no separator, on a character start", "ééé", 4, "éé"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leadingGroups(c.code, c.maxBytes), c.expected);
    }
}

TEST(DecodeMorse, ListsUnknownGroupsWithTheirPlace) {
    const DecodeResult decoded = DecodeMorse(builtTables(), R"(...\xx\---\\?\)", {});
    EXPECT_EQ(decoded.text, "S[xx]O [?]");
    ASSERT_EQ(decoded.unknownCount, 2u);
    ASSERT_EQ(decoded.unknownGroups.size(), 2u);
    EXPECT_EQ(decoded.unknownGroups[0].group, "xx");
    EXPECT_EQ(decoded.unknownGroups[0].offset, 4u);
    EXPECT_EQ(decoded.unknownGroups[0].index, 1u);
    EXPECT_EQ(decoded.unknownGroups[1].group, "?");
    EXPECT_EQ(decoded.unknownGroups[1].offset, 12u);
    EXPECT_EQ(decoded.unknownGroups[1].index, 3u);
}

TEST(DecodeMorse, CountsUnknownGroupsBeyondThoseListed) {
    std::string code;
    for (std::size_t i = 0; i < kListedUnknownGroups + 5; ++i)
        code += R"(.-.-.-.\)";
    const DecodeResult decoded = DecodeMorse(builtTables(), code, {});
    EXPECT_EQ(decoded.unknownCount, kListedUnknownGroups + 5);
    ASSERT_EQ(decoded.unknownGroups.size(), kListedUnknownGroups);
    EXPECT_EQ(decoded.unknownGroups.back().offset, 8 * (kListedUnknownGroups - 1));
}

TEST(DecodeMorse, KeepsHugeGroupsAndRunsWhole) {
    constexpr std::size_t kMegabyte = 1 << 20;
    const std::string dots(kMegabyte, '.');
    const DecodeResult group = DecodeMorse(builtTables(), "-\\" + dots + "\\-", {});
    EXPECT_EQ(group.text, "T[" + dots + "]T");
    ASSERT_EQ(group.unknownGroups.size(), 1u);
    EXPECT_EQ(group.unknownGroups[0].group.size(), kMegabyte);
    EXPECT_EQ(DecodeMorse(builtTables(), "-" + std::string(kMegabyte, '\\') + "-", {}).text,
              "T. T");
}

TEST(DecodeMorse, ReadsEachLookOnlyWithItsOwnSigns) {
    const struct {
        const char* name;
        MorseOptions look;
        const char* code;
    } cases[] = {
        {"exchanged", {true, false}, R"(---\...\---\)"},
        {"binary look", {false, true}, R"(000\111\000\)"},
        {"both", {true, true}, R"(111\000\111\)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeMorse(builtTables(), c.code, c.look).text, "SOS");
    }
    EXPECT_EQ(DecodeMorse(builtTables(), R"(000\)", {}).unknownCount, 1u);
    EXPECT_EQ(DecodeMorse(builtTables(), R"(...\)", {false, true}).unknownCount, 1u);
}

TEST(DecodeBinaire, ReadsRanksWithoutLeadingZero) {
    const struct {
        const char* name;
        BinaireOptions look;
        const char* code;
        const char* expected;
    } cases[] = {
        {"plain", {}, R"(1\10\11\)", "ABC"},
        {"sentences",
         {},
         R"(10011\1\1100\10101\10100\\1100\101\10011\\1\1101\1001\10011\\\1111\10101\1001\\\)",
         "SALUT LES AMIS. OUI."},
        {"exchanged", {true, false}, R"(0\01\00\)", "ABC"},
        {"Morse look", {false, true}, R"(-\-.\--\)", "ABC"},
        {"both", {true, true}, R"(.\.-\..\)", "ABC"},
        {"leading zero is no group of the code", {}, R"(01\)", "[01]"},
        {"zero", {}, R"(0\)", "[0]"},
        {"rank 27", {}, R"(11011\)", "[11011]"},
        {"Z", {}, R"(11010\)", "Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeBinaire(builtTables(), c.code, c.look).text, c.expected);
    }
}

// Pieces of random messages, with what the Morse and binary codes read back from them: a
// letter or digit, or the backslashes that a separator adds after a letter.
struct Piece {
    const char* text;
    char reads;          // the character read back, or 0 for a separator
    int backslashes = 0; // what a separator adds
};

constexpr Piece kLetters[] = {
    {"a", 'A'}, {"B", 'B'}, {"k", 'K'}, {"q", 'Q'}, {"w", 'W'}, {"Z", 'Z'}, {"é", 'E'}, {"È", 'E'},
    {"ç", 'C'}, {"Ô", 'O'}, {"ù", 'U'}, {"ý", 'Y'}, {"ñ", 'N'}, {"x", 'X'}, {"J", 'J'}, {"t", 'T'},
};
constexpr Piece kDigits[] = {{"0", '0'}, {"5", '5'}, {"9", '9'}};
constexpr Piece kSeparators[] = {
    {" ", 0, 1}, {"'", 0, 1}, {".", 0, 2}, {"!", 0, 2},
    {"?", 0, 2}, {":", 0, 2}, {";", 0, 2}, {"\r\n", 0, 2},
};

struct RandomMessage {
    std::string message;
    // What decoding its code must give: the letters and digits in upper case, accents folded,
    // and between two of them what the code writes there: the backslash that ends the first
    // plus those that the separators between them add, cut to three, reading as nothing (one,
    // as in "a-b"), " " (two) or ". " (three). The spaces at both ends are trimmed before
    // coding; separators before the first letter read as nothing, those after the last as "."
    // when they make three backslashes and as nothing otherwise.
    std::string expected;
};

RandomMessage randomMessage(std::mt19937& random, bool withDigits) {
    std::vector<Piece> characters(std::begin(kLetters), std::end(kLetters));
    if (withDigits)
        characters.insert(characters.end(), std::begin(kDigits), std::end(kDigits));
    // Two characters for one separator, so that words form.
    std::bernoulli_distribution isCharacter(2.0 / 3.0);
    std::uniform_int_distribution<std::size_t> character(0, characters.size() - 1);
    std::uniform_int_distribution<std::size_t> separator(0, std::size(kSeparators) - 1);
    std::vector<Piece> pieces(std::uniform_int_distribution<std::size_t>(0, 30)(random));
    for (Piece& piece : pieces)
        piece =
            isCharacter(random) ? characters[character(random)] : kSeparators[separator(random)];

    RandomMessage result;
    for (const Piece& piece : pieces)
        result.message += piece.text;
    const auto isSpace = [](const Piece& piece) {
        return std::string_view(piece.text) == " ";
    };
    std::size_t first = 0;
    std::size_t last = pieces.size();
    while (first < last && isSpace(pieces[first]))
        ++first;
    while (last > first && isSpace(pieces[last - 1]))
        --last;
    constexpr int kSentence = 3;
    bool afterCharacter = false;
    int backslashes = 0; // added by the separators since the last character
    for (std::size_t i = first; i < last; ++i) {
        if (pieces[i].reads == 0) {
            backslashes += pieces[i].backslashes;
            continue;
        }
        if (afterCharacter && 1 + backslashes >= kSentence)
            result.expected += ". ";
        else if (afterCharacter && 1 + backslashes == 2)
            result.expected += ' ';
        result.expected += pieces[i].reads;
        afterCharacter = true;
        backslashes = 0;
    }
    if (afterCharacter && 1 + backslashes >= kSentence)
        result.expected += '.';
    return result;
}

// Morse and binary seen alike: the pipeline, its decoders and its four looks, each look told
// by its two options.
struct MorseCode {
    using Options = MorseOptions;
    static constexpr bool kDigits = true;
    static constexpr auto& kLooks = kMorseLooks;
    static PipelineResult code(std::string_view message, const Options& look) {
        return ValiderMorse(builtTables(), message, look);
    }
    static DecodeResult decode(std::string_view code, const Options& look) {
        return DecodeMorse(builtTables(), code, look);
    }
    static MorseAutoResult decodeAuto(std::string_view code) {
        return DecodeMorseAuto(builtTables(), code);
    }
    static std::pair<bool, bool> options(const Options& look) {
        return {look.OptTiTa, look.OptAppBinaire};
    }
};

struct BinaireCode {
    using Options = BinaireOptions;
    static constexpr bool kDigits = false; // refused by the pipeline
    static constexpr auto& kLooks = kBinaireLooks;
    static PipelineResult code(std::string_view message, const Options& look) {
        return ValiderBinaire(builtTables(), message, look);
    }
    static DecodeResult decode(std::string_view code, const Options& look) {
        return DecodeBinaire(builtTables(), code, look);
    }
    static BinaireAutoResult decodeAuto(std::string_view code) {
        return DecodeBinaireAuto(builtTables(), code);
    }
    static std::pair<bool, bool> options(const Options& look) {
        return {look.OptZeroUn, look.OptAppMorse};
    }
};

template <class Code> class TwoSignCode : public testing::Test {};
using TwoSignCodes = testing::Types<MorseCode, BinaireCode>;
TYPED_TEST_SUITE(TwoSignCode, TwoSignCodes);

std::string lookName(std::pair<bool, bool> options) {
    return "options " + std::to_string(options.first) + std::to_string(options.second);
}

TYPED_TEST(TwoSignCode, GivesBackEveryCodedMessage) {
    std::mt19937 random(20261218);
    for (int i = 0; i < 300; ++i) {
        const RandomMessage m = randomMessage(random, TypeParam::kDigits);
        for (const auto& look : TypeParam::kLooks) {
            const PipelineResult coded = TypeParam::code(m.message, look);
            ASSERT_FALSE(coded.refused());
            ASSERT_EQ(TypeParam::decode(coded.text, look).text, m.expected)
                << "message «" << m.message << "», " << lookName(TypeParam::options(look));
        }
    }
}

constexpr const char* kFrenchMessages[] = {
    "Oui. Non",
    "Rendez-vous au vieux chêne ce soir.",
    "Le trésor est sous le pont de bois",
    "Attention, les renards approchent du camp !",
};

TYPED_TEST(TwoSignCode, AutomaticChoiceFindsTheLookOfFrenchMessages) {
    for (const char* message : kFrenchMessages) {
        for (const auto& look : TypeParam::kLooks) {
            SCOPED_TRACE(testing::Message()
                         << message << ", " << lookName(TypeParam::options(look)));
            const std::string code = TypeParam::code(message, look).text;
            const auto found = TypeParam::decodeAuto(code);
            EXPECT_EQ(found.decoded.text, TypeParam::decode(code, look).text);
            EXPECT_EQ(TypeParam::options(found.look), TypeParam::options(look));
        }
    }
}

// Only the start of a huge code is scored, but the whole of it is read with the look found.
TYPED_TEST(TwoSignCode, AutomaticChoiceReadsAHugeCodeWhole) {
    std::string message;
    while (message.size() <= 2 * kAutoScoredBytes)
        message += "Le trésor est sous le pont de bois. ";
    for (const auto& look : TypeParam::kLooks) {
        SCOPED_TRACE(lookName(TypeParam::options(look)));
        const std::string code = TypeParam::code(message, look).text;
        const auto found = TypeParam::decodeAuto(code);
        EXPECT_EQ(TypeParam::options(found.look), TypeParam::options(look));
        EXPECT_EQ(found.decoded.text, TypeParam::decode(code, look).text);
    }
}

TEST(DecodeMorseAuto, CountsUnknownGroupsBeyondTheScoredStart) {
    // The start reads as French with the signs exchanged, and plainly as other letters. The
    // end reads plainly as «!» and exchanged as groups of nothing: the plain look reads the
    // whole code.
    std::string code;
    while (code.size() <= kAutoScoredBytes)
        code += ValiderMorse(builtTables(), "Les amis sont partis sur le lai du bateau. ",
                             {true, false})
                    .text;
    for (int i = 0; i < 3; ++i)
        code += R"(-.-.--\)";
    ASSERT_EQ(DecodeMorse(builtTables(), code, {}).unknownCount, 0u);
    const MorseAutoResult found = DecodeMorseAuto(builtTables(), code);
    EXPECT_FALSE(found.look.OptTiTa);
    EXPECT_FALSE(found.look.OptAppBinaire);
    EXPECT_EQ(found.decoded.text, DecodeMorse(builtTables(), code, {}).text);
    EXPECT_EQ(DecodeMorseAuto(builtTables(), code.substr(0, kAutoScoredBytes)).look.OptTiTa, true);
}

TEST(DecodeMorseAuto, KeepsTheOneLookThatReadsTheFirstMegabytesWhole) {
    // Plain Morse past kSureLookBytes, which the exchanged look reads with unknown groups (= is
    // -...-, unknown exchanged), then more groups that only the exchanged look knows (-.-.- is +
    // exchanged) than it had unknown: counted whole, the exchanged look would have fewer unknown
    // groups. Letters alone would not do: every group of up to four signs is a letter.
    std::string start;
    while (start.size() <= kSureLookBytes)
        start += ValiderMorse(builtTables(), "Chez Victor, au chalet des Castors. ", {}).text +
                 R"(-...-\)";
    const std::string tail(R"(-.-.-\)");
    const auto withTail = [&tail](std::string code, std::size_t groups) {
        for (std::size_t i = 0; i < groups; ++i)
            code += tail;
        return code;
    };
    const std::size_t exchangedUnknown =
        DecodeMorse(builtTables(), start, {true, false}).unknownCount;
    ASSERT_GT(exchangedUnknown, 0u);
    const std::string code = withTail(start, exchangedUnknown + 1000);
    ASSERT_GT(DecodeMorse(builtTables(), code, {}).unknownCount,
              DecodeMorse(builtTables(), code, {true, false}).unknownCount);
    const MorseAutoResult found = DecodeMorseAuto(builtTables(), code);
    EXPECT_FALSE(found.look.OptTiTa);
    EXPECT_EQ(found.decoded.text, DecodeMorse(builtTables(), code, {}).text);
    // A code no longer than kSureLookBytes is counted whole.
    const std::string shorter = withTail(start.substr(0, lastGroupStart(start.substr(0, 1 << 20))),
                                         exchangedUnknown + 1000);
    EXPECT_TRUE(DecodeMorseAuto(builtTables(), shorter).look.OptTiTa);
}

TEST(DecodeMorseAuto, SettlesNoLongSpokenCodeOnExchangedSigns) {
    // ...--- is unknown, its exchange ---... is ":": only the exchanged look reads the start
    // without unknown groups, but the syllables say which sign is the dot.
    std::string spoken;
    while (spoken.size() <= kSureLookBytes + 1000)
        spoken += "ti-ti-ti-ta-ta-ta ti-ti-ti ";
    const MorseAutoResult found = DecodeMorseAuto(builtTables(), spoken);
    EXPECT_FALSE(found.look.OptTiTa);
    EXPECT_TRUE(found.decoded.text.starts_with("[...---]S"));
}

TEST(DecodeMorseAuto, PrefersFewerUnknownGroupsToFrenchLooks) {
    // Read plainly this is «LE» and one unknown group; exchanged, every group is known.
    const MorseAutoResult found = DecodeMorseAuto(builtTables(), R"(.-..\.\.-.-..\)");
    EXPECT_EQ(found.decoded.unknownCount, 0u);
    EXPECT_TRUE(found.look.OptTiTa);
    EXPECT_EQ(found.decoded.text, "YT!");
}

} // namespace
} // namespace talvirance
