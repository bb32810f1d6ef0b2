/*
 * Checks that Morse and binary codes read the same however they are laid out. One group of tests
 * rewrites a known code with other signs, spaces or spoken syllables, decodes it with a given look
 * and with the automatic one, and compares the text, the guesses and the offsets. Another passes
 * the coders' own output through the form detection, which must leave it alone. The last lays that
 * output out in the international way and decodes it again. The decoders share the tables of
 * builtTables().
 */
#include "engine/coding/international.h"
#include "engine/coding/pipelines.h"
#include "engine/reading/decoding.h"
#include "engine/reading/writtenforms.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace talvirance {
namespace {

using test::builtTables;

// The message of the field trials as the web writes it: letters by a space, words by " / ".
constexpr std::string_view kWeb = ".-. . -. -.. . --.. / ...- --- ..- ... / .- ..- / .-.. --- "
                                  "-.-. .- .-.. / .- / .---- ....- ....";
constexpr std::string_view kMessage = "RENDEZ VOUS AU LOCAL A 14H";

// Goes from left to right without reading its own output again, so "---" with "--" replaced by "—"
// gives "—-". `from` must not be empty: `pos` would then never advance.
std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        // substr cuts short at the end of the text, so a tail shorter than `from` compares unequal
        // and is copied sign by sign.
        if (text.substr(pos, from.size()) == from) {
            out.append(to);
            pos += from.size();
        } else {
            out += text[pos++];
        }
    }
    return out;
}

struct WrittenCase {
    const char* name;
    std::string code;
    std::string expected;
    // Points to a flag of ReadingGuesses, so that each case can choose its own. A null pointer
    // means the flags are not looked at, not that they must all be false.
    bool ReadingGuesses::*guess; // the guess the reading must say, or none
};

// Each form people and other tools write, read with the plain look and with the automatic
// one, and the guess said.
TEST(WrittenForms, ReadWhatPeopleWrite) {
    // A std::string, so that the cases can join marks to it with +.
    const std::string web(kWeb);
    const std::string message(kMessage);
    // The cases on word gaps have letters set apart by one blank, which makes any wider or
    // different gap the end of a word. In the autocorrected case a "---" has become "—-", so the
    // long dash must count as two dashes for the O to come back. In the last case "----" is one
    // group that reads as two letters, CH.
    const WrittenCase cases[] = {
        {"the web's own layout", web, message, nullptr},
        {"middle dots and minus signs", replaced(replaced(web, ".", "·"), "-", "−"), message,
         &ReadingGuesses::lookAlikes},
        {"bullets and en dashes", replaced(replaced(web, ".", "•"), "-", "–"), message,
         &ReadingGuesses::lookAlikes},
        {"halfwidth and fullwidth forms", replaced(replaced(web, ".", "．"), "-", "－"), message,
         &ReadingGuesses::lookAlikes},
        {"underscores for dashes", replaced(web, "-", "_"), message, &ReadingGuesses::lookAlikes},
        {"autocorrected ellipses and dashes", replaced(replaced(web, "...", "…"), "--", "—"),
         message, &ReadingGuesses::doubledDashes},
        {"no-break spaces", replaced(web, " ", "\u00A0"), message, &ReadingGuesses::lookAlikes},
        {"narrow no-break spaces around the slash", replaced(web, " / ", "\u202F/\u202F"), message,
         &ReadingGuesses::lookAlikes},
        {"byte order mark", "\uFEFF" + web, message, &ReadingGuesses::invisibles},
        {"zero-width spaces and soft hyphens in groups",
         replaced(replaced(web, ".-", ".\u200B-"), "-.", "-\u00AD."), message,
         &ReadingGuesses::invisibles},
        {"guillemets", "« " + web + " »", message, &ReadingGuesses::quotes},
        {"curly quotes glued to the code", "“" + web + "”", message, &ReadingGuesses::quotes},
        {"slash without spaces", "... --- .../.... . .-.. .--.", "SOS HELP",
         &ReadingGuesses::blankLetters},
        {"two spaces", "... --- ...  .... . .-.. .--.", "SOS HELP", &ReadingGuesses::blankLetters},
        {"a bar", "... --- ... | .... . .-.. .--.", "SOS HELP", &ReadingGuesses::blankLetters},
        {"a tab", "... --- ...\t.... . .-.. .--.", "SOS HELP", &ReadingGuesses::blankLetters},
        {"three spaces between words, as before", "... --- ...   .... .", "SOS HE", nullptr},
        {"ti and ta joined by hyphens", "ti-ta-ti ti ta-ti / ta-ti-ti", "REN D",
         &ReadingGuesses::spoken},
        {"dit and dah", "dit dah dit", "R", &ReadingGuesses::spoken},
        {"letters by three blanks", "ti ti ti   ta ta ta   ti ti ti / ti", "SOS E",
         &ReadingGuesses::spoken},
        {"bsdgames' words, a letter a line",
         " dit dit dit\n daw daw daw\n dit dit dit\n\n dit dit dit dit\n dit\n dit daw dit dit\n"
         " dit daw daw dit\n",
         "SOS HELP", &ReadingGuesses::spoken},
        {"syllables glued", "Tititi Tatata Tititi", "SOS", &ReadingGuesses::spoken},
        {"letters of other tables", ".--.- .-..- -.-.. --.-- ---- .-.- ---. ..--", "ÀÈÇÑCHÄÖÜ",
         nullptr},
    };
    for (const WrittenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult read = DecodeMorse(builtTables(), c.code, {});
        EXPECT_EQ(read.text, c.expected);
        EXPECT_EQ(read.unknownCount, 0u);
        // Following a null pointer to member is undefined, so the cases without a guess must skip
        // this.
        if (c.guess) {
            EXPECT_TRUE(read.guesses.*c.guess);
        }
        // The automatic reading is given no look, so it must find by itself that the dots and
        // dashes are not exchanged.
        const MorseAutoResult automatic = DecodeMorseAuto(builtTables(), c.code);
        EXPECT_EQ(automatic.decoded.text, c.expected);
        EXPECT_FALSE(automatic.look.OptTiTa);
    }
}

TEST(WrittenForms, ReadBinaryAsTheWebWritesIt) {
    // Bytes are character codes: 01001000 is 72, H, and 11000011 10101001 are the two UTF-8 bytes
    // of é. Ranks are places in the alphabet from 1: 10010 is 18, R, and 00101 is 5, E, once its
    // leading zeros are dropped.
    const WrittenCase cases[] = {
        {"8-bit bytes", "01001000 01101001", "Hi", &ReadingGuesses::asciiBytes},
        {"7-bit bytes", "1001000 1101001", "Hi", &ReadingGuesses::asciiBytes},
        {"bytes without separators", "0100100001101001", "Hi", &ReadingGuesses::asciiBytes},
        {"an SMS with its spaces and digits",
         "01110010 01100100 01110110 00100000 00110001 00110100 01101000", "rdv 14h",
         &ReadingGuesses::asciiBytes},
        {"UTF-8 bytes", "01000011 01100001 00100000 01110110 11000011 10101001", "Ca vé",
         &ReadingGuesses::asciiBytes},
        {"ranks padded to five digits", "10010 00101 01110 00100 00101 11010 / 10110 01111 10101",
         "RENDEZ VOU", &ReadingGuesses::paddedRanks},
    };
    for (const WrittenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult read = DecodeBinaire(builtTables(), c.code, {});
        EXPECT_EQ(read.text, c.expected);
        EXPECT_EQ(read.unknownCount, 0u);
        // There is no null check here, so each case of this test must name a guess.
        EXPECT_TRUE(read.guesses.*c.guess);
        // Exchanged, the padded ranks would read as other letters: the automatic look must not
        // take it.
        const BinaireAutoResult automatic = DecodeBinaireAuto(builtTables(), c.code);
        EXPECT_EQ(automatic.decoded.text, c.expected);
        // With the signs exchanged, 10010 would be 01101, which is 13, an M in place of the R.
        EXPECT_FALSE(automatic.look.OptZeroUn);
        EXPECT_FALSE(automatic.look.OptAppMorse);
    }
    // A control byte is an unknown group at its place; a look asked for keeps the ranks.
    const DecodeResult control = DecodeBinaire(builtTables(), "01000001 00000001", {});
    EXPECT_EQ(control.text, "A[00000001]");
    ASSERT_EQ(control.unknownGroups.size(), 1u);
    // Eight digits and a space come before the group.
    EXPECT_EQ(control.unknownGroups[0].offset, 9u);
    // With the exchanged look asked for, the leading zeros are not dropped as padding, and the
    // group stays whole and unknown.
    EXPECT_EQ(DecodeBinaire(builtTables(), "00001", {true, false}).text, "[00001]");
}

// Offsets of unknown groups and of the end signal are those of the code as it was written.
TEST(WrittenForms, SayWhereGroupsAreInTheCodeAsWritten) {
    // The byte order mark, the quotation marks and the dots and dashes used here take two or three
    // bytes each in UTF-8, so an offset in the rewritten code would differ from one in this
    // string.
    const std::string code = "\uFEFF« ·− ······ −−− »";
    const DecodeResult read = DecodeMorse(builtTables(), code, {});
    // The unknown group is shown in plain dots, as rewritten, though its offset refers to the
    // original signs.
    EXPECT_EQ(read.text, "A[......]O");
    ASSERT_EQ(read.unknownGroups.size(), 1u);
    EXPECT_EQ(read.unknownGroups[0].offset, code.find("······"));
    // Groups count from 0, and the A before this one is group 0.
    EXPECT_EQ(read.unknownGroups[0].index, 1u);

    // An A, then the end signal ...-.- in syllables, then one group that must be left unread.
    const std::string spoken = "ti-ta ti-ti-ti-ta-ti-ta ta";
    const DecodeResult ended = DecodeMorse(builtTables(), spoken, {});
    EXPECT_EQ(ended.text, "A");
    // ASSERT leaves the test here, since the next lines dereference the optional.
    ASSERT_TRUE(ended.endedEarly);
    EXPECT_EQ(ended.endedEarly->signalOffset, spoken.find("ti-ti"));
    EXPECT_EQ(ended.endedEarly->unreadOffset, spoken.rfind("ta"));
}

// The program's own codes in every look need no rewriting, and their form is their own.
TEST(WrittenForms, LeaveTheProgramsOwnCodesAlone) {
    for (const bool exchanged : {false, true})
        for (const bool other : {false, true}) {
            const std::string morse =
                ValiderMorse(builtTables(), "Oui. Non ! 12h30", {exchanged, other}).text;
            // This message has no digits, because the binary coder refuses them and would give
            // nothing to check.
            const std::string binary =
                ValiderBinaire(builtTables(), "Salut les amis.", {exchanged, other}).text;
            for (const std::string& code : {morse, binary}) {
                EXPECT_TRUE(holdsOnlyOwnSigns(code));
                const WrittenForm form = writtenFormOf(code, true);
                EXPECT_FALSE(form.spoken);
                // Asked of the Morse code too: its signs must not pass for bytes or padded ranks.
                EXPECT_EQ(form.binary, BinaryForm::Ranks);
            }
        }
    // The foreign sign follows 70 own ones, so a scan that looked only at the start would miss it.
    EXPECT_FALSE(holdsOnlyOwnSigns(std::string(70, '.') + "·"));
}

// Only . - 0 1 and backslashes are the bytes the program writes, wherever another one lies.
TEST(WrittenForms, TellTheProgramsOwnBytes) {
    const std::string_view own = ".-01\\";
    // With 131 bytes, these places are the first, the two on either side of a 64-byte boundary,
    // and the last, where a scan in blocks could go wrong.
    for (int byte = 0; byte < 256; ++byte)
        for (const std::size_t at :
             {std::size_t{0}, std::size_t{63}, std::size_t{64}, std::size_t{130}}) {
            std::string code(131, '-');
            code[at] = static_cast<char>(byte);
            // The view leaves out the literal's ending zero, so byte 0 is rightly not found among
            // the own bytes.
            ASSERT_EQ(holdsOnlyProgramBytes(code), own.find(static_cast<char>(byte)) != own.npos)
                << byte << " at " << at;
        }
}

// Together they hold word and sentence ends, a mark before any letter, a line break, accents, and
// digits in the last one, which the binary coder refuses.
const char* const kMessages[] = {
    "SOS",      "A B",
    "Oui. Non", "Bonjour. Ça va ?",
    "!A",       "Salut !\r\nOui",
    "l'arbre",  "Rendez-vous au local à 14h, près du lac : apportez vos gourdes ; départ à l'aube.",
};

// The international look reads back as the code itself does, in every look, and is laid
// out as its header says.
TEST(International, ReadsBackAsTheCode) {
    for (const char* message : kMessages) {
        SCOPED_TRACE(message);
        for (const bool exchanged : {false, true})
            for (const bool other : {false, true}) {
                const MorseOptions morseLook{exchanged, other};
                const std::string morse = ValiderMorse(builtTables(), message, morseLook).text;
                const std::string spread = InternationalMorse(builtTables(), morse, morseLook);
                EXPECT_EQ(spread.find('\\'), spread.npos);
                // Compared with the reading of the code, not with the message, since coding
                // already loses case and accents.
                EXPECT_EQ(DecodeMorse(builtTables(), spread, morseLook).text,
                          DecodeMorse(builtTables(), morse, morseLook).text);
                EXPECT_EQ(DecodeMorseAuto(builtTables(), spread).decoded.text,
                          DecodeMorseAuto(builtTables(), morse).decoded.text);

                const BinaireOptions binaryLook{exchanged, other};
                const std::string binary = ValiderBinaire(builtTables(), message, binaryLook).text;
                if (binary.empty())
                    continue; // refused: the message holds digits
                // Takes neither the tables nor the look.
                const std::string binarySpread = InternationalBinaire(binary);
                EXPECT_EQ(DecodeBinaire(builtTables(), binarySpread, binaryLook).text,
                          DecodeBinaire(builtTables(), binary, binaryLook).text);
            }
    }
    const std::string code = ValiderMorse(builtTables(), "SOS. A B.", {}).text;
    // The full stop becomes a group of its own, .-.-.-, and a slash between double spaces parts
    // the words.
    EXPECT_EQ(InternationalMorse(builtTables(), code, {}),
              "... --- ... .-.-.-  /  .-  /  -... .-.-.-");
    // Exchanging the signs turns the full stop over too: .-.-.- becomes -.-.-.
    EXPECT_EQ(InternationalMorse(builtTables(),
                                 ValiderMorse(builtTables(), "SOS.", {true, false}).text,
                                 {true, false}),
              "--- ... --- -.-.-.");
    // A is 1, B is 10 and C is 11. Binary has no group for the full stop, so a double slash marks
    // the end of the sentence.
    EXPECT_EQ(InternationalBinaire(ValiderBinaire(builtTables(), "Ab. C", {}).text),
              "1 10  //  11");
    EXPECT_EQ(InternationalMorse(builtTables(), "", {}), "");
}

} // namespace
} // namespace talvirance
