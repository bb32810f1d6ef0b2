// demorse and debinaire: Morse and binary codes read back by talvirance-cli.

#include "engine/reading/groups.h"
#include "run_cli.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using namespace clitest;

// Rows for one group and for several share this text, so it starts after the word that agrees in
// number. It must be defined before kCases: within one file, objects whose initialisation runs
// code are set up in order of definition, and the rows append this string while they are built.
const std::string kUnknownGroupsTail =
    " entre crochets dans le texte (positions en octets, la première est 0) :\n";

// Each row gives a name, the arguments, standard input, the exit code, standard output and
// standard error. One separator ends a letter, two a word and three a sentence. In
// DemorseUnknownGroups, three letters take bytes 0 to 11 and an extra separator byte 12, so the
// eight points start at 13 and, after their own separator, "xx" at 22. Empty groups take no
// number, which makes these two the fourth and fifth. In DemorsePositionsInTheCodeAsWritten, 3
// bytes for the byte order mark, 2 for ·, 3 for − and 1 for the space put the second group at 9.
const CliCase kCases[] = {
    // The looks of the coding panels
    {"DemorseWordsAndSentences",
     {"demorse"},
     R"(-...\---\-.\.---\---\..-\.-.\\\-.-.\.-\\...-\.-\\\)",
     0,
     "BONJOUR. CA VA.",
     ""},
    {"DemorseSwap", {"demorse", "--intervertir"}, R"(---\...\---\)", 0, "SOS", ""},
    {"DemorseBinaryLook", {"demorse", "--binaire"}, R"(000\111\000\)", 0, "SOS", ""},
    {"DemorseBothLooks",
     {"demorse", "--binaire", "--intervertir"},
     R"(111\000\111\)",
     0,
     "SOS",
     ""},
    {"DemorseDigits", {"demorse"}, R"(.----\..---\)", 0, "12", ""},
    {"DebinairePlain", {"debinaire"}, R"(1\10\11\)", 0, "ABC", ""},
    {"DebinaireSwap", {"debinaire", "--intervertir"}, R"(0\01\00\)", 0, "ABC", ""},
    {"DebinaireMorseLook", {"debinaire", "--morse"}, R"(-\-.\--\)", 0, "ABC", ""},
    {"DebinaireBothLooks", {"debinaire", "--intervertir", "--morse"}, R"(.\.-\..\)", 0, "ABC", ""},
    {"DebinaireWordsAndSentences", {"debinaire"}, R"(1\\10\\\11\)", 0, "A B. C", ""},
    {"DemorseEmpty", {"demorse", "--auto"}, "", 0, "", "Apparence choisie : demorse sans option\n"},
    // Layouts of other tools, and separators at both ends
    {"DemorseSpacesAndSpacedSlash",
     {"demorse"},
     "... --- ... / -.-. .- -- .--.",
     0,
     "SOS CAMP",
     ""},
    {"DemorseSlashes", {"demorse"}, ".../---/...//...", 0, "SOS S", ""},
    {"DemorseThreeSpacesAndLineBreak", {"demorse"}, "... ---   ...\n---", 0, "SO S O", ""},
    {"DemorseSeparatorsAroundTheCode", {"demorse"}, R"(\\...\---\...\\\\)", 0, "SOS.", ""},
    {"DemorseOneLetterPerLine",
     {"demorse", "--auto"},
     "...\n---\n...\n \n....\n.\n.-..\n.--.\n...-.-\n",
     0,
     "SOS HELP",
     "Apparence choisie : demorse sans option\n"},
    {"DemorseEndOfWorkLeavesTheRestUnread",
     {"demorse"},
     "... --- ...-.- .-",
     0,
     "SO",
     "Le signal de fin de transmission, position 8, termine le message : la suite, à partir de "
     "la position 15, n'est pas lue.\n"},
    // Unknown groups: kept in the text, listed on stderr, exit code 0
    {"DemorseUnknownGroups",
     {"demorse"},
     R"(...\---\...\\........\xx\\\)",
     0,
     "SOS [........][xx].",
     "2 groupes inconnus, gardés" + kUnknownGroupsTail +
         "  groupe n° 4, position 13 : « ........ »\n"
         "  groupe n° 5, position 22 : « xx »\n"},
    {"DebinaireOneUnknownGroup",
     {"debinaire"},
     R"(1\2\11\)",
     0,
     "A[2]C",
     "1 groupe inconnu, gardé" + kUnknownGroupsTail + "  groupe n° 2, position 2 : « 2 »\n"},
    {"DemorseWrongLook",
     {"demorse"},
     R"(000\111\)",
     0,
     "[000][111]",
     "2 groupes inconnus, gardés" + kUnknownGroupsTail +
         "  groupe n° 1, position 0 : « 000 »\n"
         "  groupe n° 2, position 4 : « 111 »\n"},
    {"DemorseLongGroupShortened",
     {"demorse"},
     "..." + std::string(50, 'x') + R"(\)",
     0,
     "[..." + std::string(50, 'x') + "]",
     "1 groupe inconnu, gardé" + kUnknownGroupsTail + "  groupe n° 1, position 0 : « ..." +
         std::string(37, 'x') + "… »\n"},
    {"DemorseAutoAndUnknownGroup",
     {"demorse", "--auto"},
     R"(-...\---\-.\.---\---\..-\.-.\\........\)",
     0,
     "BONJOUR [........]",
     "Apparence choisie : demorse sans option\n1 groupe inconnu, gardé" + kUnknownGroupsTail +
         "  groupe n° 8, position 30 : « ........ »\n"},
    // Codes as people write them, and what the reading guessed
    {"DemorseTypographic",
     {"demorse"},
     "« ·−· · −· »",
     0,
     "REN",
     "Signes typographiques lus comme points, traits ou espaces.\nGuillemets autour du code "
     "ignorés.\n"},
    {"DemorseLayoutGuessed",
     {"demorse", "--auto"},
     "... --- .../.... .",
     0,
     "SOS HE",
     "Apparence choisie : demorse sans option\nDisposition devinée : lettres séparées par une "
     "espace, mots par « / », « | », deux espaces ou une tabulation.\n"},
    {"DemorsePositionsInTheCodeAsWritten",
     {"demorse"},
     "\xEF\xBB\xBF·− ······",
     0,
     "A[......]",
     "Signes typographiques lus comme points, traits ou espaces.\nCaractères invisibles "
     "ignorés.\n1 groupe inconnu, gardé" +
         kUnknownGroupsTail + "  groupe n° 2, position 9 : « ...... »\n"},
    {"DemorseSpokenAuto",
     {"demorse", "--auto"},
     "ti-ti-ti ta-ta-ta / ti",
     0,
     "SO E",
     "Apparence choisie : demorse sans option\nForme parlée lue : ti, di, dit = point ; ta, da, "
     "dah, daw = trait.\n"},
    {"DebinaireAsciiBytes",
     {"debinaire"},
     "01001000 01101001",
     0,
     "Hi",
     "Binaire lu comme des octets ASCII.\n"},
    {"DebinairePaddedRanksNotExchanged",
     {"debinaire", "--auto"},
     "00001 00010",
     0,
     "AB",
     "Apparence choisie : debinaire sans option\nBinaire lu en rangs sur 5 chiffres.\n"},
    // Refused input and misuse
    {"DemorseInvalidUtf8",
     {"demorse"},
     "...\xC3",
     2,
     "",
     "talvirance-cli : l'entrée n'est pas du texte UTF-8 valide : octet invalide à la position 3 "
     "(la première position est 0)\n"},
    {"DebinaireAutoWithLook",
     {"debinaire", "--auto", "--morse"},
     "1\\",
     2,
     "",
     "talvirance-cli : l'option --auto choisit l'apparence elle-même : elle ne va pas avec "
     "--morse\nEssayez « talvirance-cli help debinaire ».\n"},
    {"DemorseOptionOfDebinaire",
     {"demorse", "--morse"},
     "...\\",
     2,
     "",
     "talvirance-cli : option inconnue « --morse » pour la commande demorse\nEssayez « "
     "talvirance-cli help demorse ».\n"},
};

class Decoding : public testing::TestWithParam<CliCase> {};

TEST_P(Decoding, WritesTheTextAndNotesOrTheError) {
    expectRun(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Commands, Decoding, testing::ValuesIn(kCases), cliCaseName);

// The unknown groups beyond those the engine lists are counted on one last line.
TEST(DecodingManyUnknownGroups, CountsThoseNotListed) {
    // Taken from the engine's own limit, so the test still goes five groups past it if the limit
    // changes. The 5 comes back in the last line expected below.
    const std::size_t count = talvirance::kListedUnknownGroups + 5;
    std::string code;
    for (std::size_t i = 0; i < count; ++i)
        code += R"(x\)";
    const Outcome outcome = runCli({"demorse"}, code);
    EXPECT_EQ(outcome.exitCode, 0);
    // A group comes out as [x], three bytes. A single separator adds nothing between letters, so
    // the total is exactly three per group.
    EXPECT_EQ(outcome.out.size(), 3 * count);
    EXPECT_TRUE(outcome.err.starts_with(std::to_string(count) + " groupes inconnus"))
        << outcome.err.substr(0, 80);
    // Each group is two bytes, an unreadable letter and its separator, so group N starts at byte 2
    // × (N - 1): numbers count from 1, positions from 0.
    const std::string lastListed =
        "  groupe n° " + std::to_string(talvirance::kListedUnknownGroups) + ", position " +
        std::to_string(2 * (talvirance::kListedUnknownGroups - 1)) + " : « x »\n";
    // ends_with ties the last listed group to the closing count, so one group too many or too few
    // in the list fails. In the failure message, std::min keeps the subtraction from wrapping
    // round when stderr is shorter than 120 bytes.
    EXPECT_TRUE(outcome.err.ends_with(lastListed + "  et 5 autres\n"))
        << outcome.err.substr(outcome.err.size() - std::min<std::size_t>(outcome.err.size(), 120));
}

// A message coded by the tool and read back by it, each through its own process.
struct RoundTrip {
    const char* name;
    std::vector<std::string> codeArgs;
    // Has to name the same look as codeArgs, or --auto, which must find it from the code alone.
    std::vector<std::string> decodeArgs;
    std::string err; // of the decoding
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// RoundTrip. Failures then show the row's name.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

// Digits, accents, punctuation that vanishes or ends a sentence, and a line break.
const std::string kMorseMessage = "Rendez-vous à 14 h au camp. Élève, l'école (sage) !\r\nOui";
// The hyphen, comma and parentheses vanish without leaving a space, while the apostrophe becomes
// one: "l'école" reads back as "L ECOLE". The exclamation mark and the line break after it give a
// single sentence end.
const std::string kMorseReadBack = "RENDEZVOUS A 14 H AU CAMP. ELEVE L ECOLE SAGE. OUI";
// The binary code refuses digits.
const std::string kBinaireMessage = "Rendez-vous au camp. Élève, l'école (sage) !\r\nOui ?";
const std::string kBinaireReadBack = "RENDEZVOUS AU CAMP. ELEVE L ECOLE SAGE. OUI.";

// The coder and the decoder take the same options for the same look, in either order: BothLooks
// gives them to demorse the other way round. The --auto rows expect the chosen look on stderr,
// with --intervertir named before --binaire. The international layout needs no option to be read
// back.
const RoundTrip kMorseTrips[] = {
    {"Plain", {"morse"}, {"demorse"}, ""},
    {"International", {"morse", "--international"}, {"demorse"}, ""},
    {"InternationalSwap",
     {"morse", "--intervertir", "--international"},
     {"demorse", "--auto"},
     "Apparence choisie : demorse --intervertir\n"},
    {"Swap", {"morse", "--intervertir"}, {"demorse", "--intervertir"}, ""},
    {"BinaryLook", {"morse", "--binaire"}, {"demorse", "--binaire"}, ""},
    {"BothLooks",
     {"morse", "--intervertir", "--binaire"},
     {"demorse", "--binaire", "--intervertir"},
     ""},
    {"AutoPlain", {"morse"}, {"demorse", "--auto"}, "Apparence choisie : demorse sans option\n"},
    {"AutoSwap",
     {"morse", "--intervertir"},
     {"demorse", "--auto"},
     "Apparence choisie : demorse --intervertir\n"},
    {"AutoBinaryLook",
     {"morse", "--binaire"},
     {"demorse", "--auto"},
     "Apparence choisie : demorse --binaire\n"},
    {"AutoBothLooks",
     {"morse", "--intervertir", "--binaire"},
     {"demorse", "--auto"},
     "Apparence choisie : demorse --intervertir --binaire\n"},
};

const RoundTrip kBinaireTrips[] = {
    {"International", {"binaire", "--international"}, {"debinaire"}, ""},
    {"Plain", {"binaire"}, {"debinaire"}, ""},
    {"Swap", {"binaire", "--intervertir"}, {"debinaire", "--intervertir"}, ""},
    {"MorseLook", {"binaire", "--morse"}, {"debinaire", "--morse"}, ""},
    {"BothLooks",
     {"binaire", "--intervertir", "--morse"},
     {"debinaire", "--morse", "--intervertir"},
     ""},
    {"AutoPlain",
     {"binaire"},
     {"debinaire", "--auto"},
     "Apparence choisie : debinaire sans option\n"},
    {"AutoSwap",
     {"binaire", "--intervertir"},
     {"debinaire", "--auto"},
     "Apparence choisie : debinaire --intervertir\n"},
    {"AutoMorseLook",
     {"binaire", "--morse"},
     {"debinaire", "--auto"},
     "Apparence choisie : debinaire --morse\n"},
    {"AutoBothLooks",
     {"binaire", "--intervertir", "--morse"},
     {"debinaire", "--auto"},
     "Apparence choisie : debinaire --intervertir --morse\n"},
};

// Codes the message in one process and gives its standard output, byte for byte, to a second one.
// The function returns void because ASSERT_EQ leaves by a plain return.
void expectRoundTrip(const RoundTrip& trip, const std::string& message,
                     const std::string& readBack) {
    const Outcome coded = runCli(trip.codeArgs, message);
    // Without code there is nothing to decode, so a failure here ends the trip and shows the
    // coder's own error.
    ASSERT_EQ(coded.exitCode, 0) << coded.err;
    const Outcome decoded = runCli(trip.decodeArgs, coded.out, Stdin::Pipe);
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.out, readBack);
    EXPECT_EQ(decoded.err, trip.err);
}

// Two fixture types, because rows are attached to a type: each suite then has its own table and
// its own message.
class MorseRoundTrip : public testing::TestWithParam<RoundTrip> {};
class BinaireRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(MorseRoundTrip, GivesTheMessageBackInCapitals) {
    expectRoundTrip(GetParam(), kMorseMessage, kMorseReadBack);
}

TEST_P(BinaireRoundTrip, GivesTheMessageBackInCapitals) {
    expectRoundTrip(GetParam(), kBinaireMessage, kBinaireReadBack);
}

// GoogleTest wants these names unique within a suite and made of letters, digits and underscores.
// Both suites can have a row called Plain, as the suite's name comes before it.
std::string tripName(const testing::TestParamInfo<RoundTrip>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Looks, MorseRoundTrip, testing::ValuesIn(kMorseTrips), tripName);

#ifndef _WIN32
// bsdgames' decoder reads the letters and the words of the international look.
TEST(International, IsReadByBsdgamesMorse) {
    const char* const kBsdMorse = "/usr/games/morse";
    if (access(kBsdMorse, X_OK) != 0)
        GTEST_SKIP() << "bsdgames n'est pas installé";
    const Outcome coded = runCli({"morse", "--international"}, "Rendez-vous au local, 14h. Oui");
    ASSERT_EQ(coded.exitCode, 0);
    const std::string path = testing::TempDir() + "talvirance-international.txt";
    FILE* code = std::fopen(path.c_str(), "w");
    ASSERT_NE(code, nullptr);
    std::fputs((coded.out + "\n").c_str(), code);
    // Closing flushes the buffered text; the decoder opens the file by its name and could
    // otherwise find it empty.
    std::fclose(code);
    // The quotes keep a temporary folder with spaces in its name as one shell word.
    const std::string command = std::string(kBsdMorse) + " -d < '" + path + "'";
    FILE* read = popen(command.c_str(), "r");
    ASSERT_NE(read, nullptr);
    std::string text;
    char buffer[256];
    while (const std::size_t got = fread(buffer, 1, sizeof buffer, read))
        text.append(buffer, got);
    // pclose waits for the decoder and returns its status, so 0 means it ended normally with code
    // 0.
    EXPECT_EQ(pclose(read), 0);
    std::remove(path.c_str());
    EXPECT_EQ(text, "RENDEZVOUS AU LOCAL 14H. OUI\n");
}
#endif
// Kept outside the #ifndef above, so these rows run on Windows too.
INSTANTIATE_TEST_SUITE_P(Looks, BinaireRoundTrip, testing::ValuesIn(kBinaireTrips), tripName);

} // namespace
