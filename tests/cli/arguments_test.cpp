/*
 * Checks how the words of a command line become a command or a usage error. Each table row pairs
 * the words with one expected string, and parse produces the actual string by calling
 * parseArguments and describing what comes back. describe visits the Command variant with a set of
 * overloads, and commands that hold a coding or a nested variant go through the same overloads
 * again. Settings a row leaves out are printed too, so defaults are checked along with what was
 * asked for. A setting added to a command goes unchecked until its overload prints it and the rows
 * expect it.
 */
#include "cli/arguments.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talvirance::cli {
namespace {

// A command written out with all its settings, so that a table row can say what it expects.
std::string describe(const Command& command) {
    // Overload set for std::visit. Each alternative of Command needs a matching call operator
    // here, or describe stops compiling. The option structs have overloads of their own because
    // CodingCommand is unpacked by a second visit with this same object, which is why the
    // operators are const.
    struct Describer {
        std::string operator()(const HelpCommand& c) const {
            // The topic is empty for help on the whole tool. "binaire --morse --help" carries the
            // command as topic and reads "help binaire".
            return c.topic.empty() ? "help" : "help " + c.topic;
        }
        std::string operator()(const VersionCommand&) const { return "version"; }
        std::string operator()(const MorseOptions& o) const {
            return "morse OptTiTa=" + flag(o.OptTiTa) + " OptAppBinaire=" + flag(o.OptAppBinaire);
        }
        std::string operator()(const DecalageOptions& o) const {
            // The shift is printed as the text that was typed, not as a number. The guillemets
            // show where it starts and ends, so " 3 " reads «  3  » with its own spaces kept and
            // an empty shift reads «».
            return "decalage TxtDecal=«" + o.TxtDecal +
                   "» OptConvNombres=" + flag(o.OptConvNombres);
        }
        std::string operator()(const InversOptions& o) const {
            return "inverse OptInversChiffres=" + flag(o.OptInversChiffres);
        }
        std::string operator()(const RenversOptions&) const { return "renverse"; }
        // --intervertir sets OptZeroUn here, where for morse it sets OptTiTa, and --morse sets
        // OptAppMorse. "binaire --intervertir" therefore reads OptZeroUn=1 OptAppMorse=0.
        std::string operator()(const BinaireOptions& o) const {
            return "binaire OptZeroUn=" + flag(o.OptZeroUn) + " OptAppMorse=" + flag(o.OptAppMorse);
        }
        std::string operator()(const CleCommand& c) const {
            // Both sides are quoted because either may be empty or look like an option: "cle A"
            // followed by an empty word reads «A» «». A direction other than Codage is printed as
            // decodage.
            return "cle «" + c.depart + "» «" + c.arrivee + "» " +
                   (c.direction == Direction::Codage ? "codage" : "decodage");
        }
        // The report is named only when asked for, so that rows without it read as before.
        std::string operator()(const CodingCommand& c) const {
            // The inner visit picks the overload of the code held, then the report and the files
            // follow in that fixed order, wherever they stood on the command line. "morse
            // --rapport --binaire" reads "morse OptTiTa=0 OptAppBinaire=1 rapport".
            return std::visit(*this, c.code) + (c.rapport ? " rapport" : "") + files(c.files);
        }
        std::string operator()(const DemorseCommand& c) const {
            // The look and the automatic choice are printed separately, so a row can show that
            // --auto alone leaves both look settings at 0. Asking for --auto together with a look
            // is expected as an error in kErrors.
            return "demorse OptTiTa=" + flag(c.look.OptTiTa) +
                   " OptAppBinaire=" + flag(c.look.OptAppBinaire) + " auto=" + flag(c.automatic) +
                   files(c.files);
        }
        std::string operator()(const DebinaireCommand& c) const {
            return "debinaire OptZeroUn=" + flag(c.look.OptZeroUn) +
                   " OptAppMorse=" + flag(c.look.OptAppMorse) + " auto=" + flag(c.automatic) +
                   files(c.files);
        }
        // The command is itself a variant, so it is visited again and the overload of the
        // alternative it holds writes the text. Nothing is added around it, and a row can't tell
        // that there was a second level.
        std::string operator()(const DecodingCommand& c) const { return std::visit(*this, c); }
        std::string operator()(const TrouverCleCommand& c) const {
            return "trouver-cle nombres=" + flag(c.nombres) + files(c.files);
        }
        std::string operator()(const FicheCommand& c) const {
            // Calls the CodingCommand overload directly, since coding is one struct and not a
            // variant. Its text already ends with the files, so they come before the sheet
            // settings: "fiche morse … «a.txt» titre=«Castors» …".
            return "fiche " + (*this)(c.coding) + sheet(c.sheet);
        }
        std::string operator()(const ParcoursCommand& c) const {
            // The steps file is quoted by itself and not passed to files(), because this command
            // holds a single name. Standard input stays "-" and reads «-».
            return "parcours «" + c.etapes + "»" + sheet(c.sheet);
        }
        // Shared by fiche and parcours, so a change in this layout touches the expected text of
        // both. "seule" appears only when asked for and is independent of the solution flag:
        // --solution-seule alone reads "solution=0 seule". Without --exemplaires the rows expect 1
        // copy.
        static std::string sheet(const SheetOptions& c) {
            return " titre=«" + c.titre + "» aide=" + flag(c.aide) + " cases=" + flag(c.cases) +
                   " exemplaires=" + std::to_string(c.exemplaires) +
                   " solution=" + flag(c.solution) + (c.solutionSeule ? " seule" : "") +
                   " letter=" + flag(c.letter) + " -o «" + c.output + "»";
        }
        std::string operator()(const SonCommand& c) const {
            // Numbers are printed even when not given, so the SonDefaults row fixes wpm=15, hz=700
            // and rate=22050. A farnsworth of 0 is what the rows expect when that option is
            // absent. The output comes before the files, which keeps «» for no output apart from a
            // file named -o: "-o «» «-o»".
            return "son OptTiTa=" + flag(c.look.OptTiTa) +
                   " OptAppBinaire=" + flag(c.look.OptAppBinaire) + " texte=" + flag(c.texte) +
                   " wpm=" + std::to_string(c.wordsPerMinute) +
                   " farnsworth=" + std::to_string(c.farnsworthWpm) +
                   " hz=" + std::to_string(c.toneHz) + " rate=" + std::to_string(c.sampleRate) +
                   " -o «" + c.output + "»" + files(c.files);
        }
        std::string operator()(const EcouteCommand& c) const {
            // The file is empty when the microphone is used, so "ecoute --micro --morse" reads
            // "ecoute «» morse=1 micro=1".
            return "ecoute «" + c.file + "» morse=" + flag(c.morse) + " micro=" + flag(c.micro);
        }
        std::string operator()(const BrailleCommand& c) const {
            // The conversion to std::string is needed: without it both operands of the first +
            // would be character pointers, which can't be added. In the CodingCommand overload the
            // visit already gives a string on the left.
            return "braille" + std::string(c.rapport ? " rapport" : "") + files(c.files);
        }
        std::string operator()(const DebrailleCommand& c) const {
            return "debraille" + files(c.files);
        }
        // Returns a string and not a character pointer, so that a literal followed by + flag(...)
        // joins text.
        static std::string flag(bool on) { return on ? "1" : "0"; }
        // Named only when there are some, so that rows reading standard input stay short.
        static std::string files(const Files& names) {
            // Each name brings its own leading space, so the result can be appended directly and
            // is empty for no files. Order is kept, since files are read in the order given:
            // a.txt, -, b.txt reads " «a.txt» «-» «b.txt»".
            std::string text;
            for (const std::string& name : names)
                text += " «" + name + "»";
            return text;
        }
    };
    return std::visit(Describer{}, command);
}

// What parsing gave: the command described, or "error: " and the message.
std::string parse(const std::vector<std::string_view>& args) {
    const ParseResult result = parseArguments(args);
    // get_if gives null when the result holds no UsageError, and the command is then taken with
    // std::get. The pointer looks into result, which must therefore stay a named local until the
    // message is copied out. An empty message leaves just "error: ", as the NoArgument row
    // expects.
    if (const auto* error = std::get_if<UsageError>(&result))
        return "error: " + error->message;
    return describe(std::get<Command>(result));
}

// One row of either table. Both kinds of outcome are plain strings, so commands and errors share
// this type and a single test body.
struct Case {
    // Becomes part of the GoogleTest test name through caseName, so it must be unique within its
    // table and made of letters, digits or underscores.
    const char* name;
    // The words after the program name. They are views and own nothing, so a row should use string
    // literals or text that outlives the table.
    std::vector<std::string_view> args;
    std::string expected;
};

// Test names instead of byte dumps in the output.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Rows where parsing yields a command, apart from NoArgument, whose error has no message. They fix
// several rules of precedence. An option that takes a value takes the next word whatever it looks
// like, so "--decalage --nombres" gives the shift «--nombres» and leaves OptConvNombres at 0. A
// repeated shift keeps the last value. Help or version after a command replaces it, as in "demorse
// --auto -V". After "--" words are operands: "renverse -- --rapport -h --" names three files, the
// last one being «--».
const Case kCommands[] = {
    {"NoArgument", {}, "error: "},
    {"HelpAlone", {"help"}, "help"},
    {"HelpOnOneCommand", {"help", "trouver-cle"}, "help trouver-cle"},
    {"LongVersion", {"--version"}, "version"},
    {"ShortVersion", {"-V"}, "version"},
    {"VersionAfterCommand", {"demorse", "--auto", "-V"}, "version"},
    {"LongHelp", {"--help"}, "help"},
    {"ShortHelp", {"-h"}, "help"},
    {"HelpAfterCommand", {"binaire", "--morse", "--help"}, "help binaire"},
    {"MorsePlain", {"morse"}, "morse OptTiTa=0 OptAppBinaire=0"},
    {"MorseBothOptions",
     {"morse", "--binaire", "--intervertir"},
     "morse OptTiTa=1 OptAppBinaire=1"},
    {"MorseRepeatedOption", {"morse", "--binaire", "--binaire"}, "morse OptTiTa=0 OptAppBinaire=1"},
    {"DecalageNegativeShift",
     {"decalage", "--decalage", "-4", "--nombres"},
     "decalage TxtDecal=«-4» OptConvNombres=1"},
    {"DecalageOptionsInAnyOrder",
     {"decalage", "--nombres", "--decalage", "10"},
     "decalage TxtDecal=«10» OptConvNombres=1"},
    {"DecalageEqualsForm",
     {"decalage", "--decalage=2,5"},
     "decalage TxtDecal=«2,5» OptConvNombres=0"},
    {"DecalageTextKeptVerbatim",
     {"decalage", "--decalage", " 3 "},
     "decalage TxtDecal=« 3 » OptConvNombres=0"},
    {"DecalageEmptyText", {"decalage", "--decalage", ""}, "decalage TxtDecal=«» OptConvNombres=0"},
    {"DecalageValueThatLooksLikeAnOption",
     {"decalage", "--decalage", "--nombres"},
     "decalage TxtDecal=«--nombres» OptConvNombres=0"},
    {"DecalageLastShiftWins",
     {"decalage", "--decalage", "1", "--decalage", "2"},
     "decalage TxtDecal=«2» OptConvNombres=0"},
    {"InversePlain", {"inverse"}, "inverse OptInversChiffres=0"},
    {"InverseDigits", {"inverse", "--chiffres"}, "inverse OptInversChiffres=1"},
    {"Renverse", {"renverse"}, "renverse"},
    {"BrailleReportAndFiles",
     {"braille", "a.txt", "--rapport", "-"},
     "braille rapport «a.txt» «-»"},
    {"Debraille", {"debraille", "--", "-x"}, "debraille «-x»"},
    {"BinaireBothOptions",
     {"binaire", "--morse", "--intervertir"},
     "binaire OptZeroUn=1 OptAppMorse=1"},
    {"BinaireSwapOnly", {"binaire", "--intervertir"}, "binaire OptZeroUn=1 OptAppMorse=0"},
    {"CleCodage", {"cle", "K", "7"}, "cle «K» «7» codage"},
    {"CleDecodageFirst", {"cle", "--decodage", "K", "7"}, "cle «K» «7» decodage"},
    {"CleDecodageBetween", {"cle", "C", "--decodage", "D"}, "cle «C» «D» decodage"},
    {"CleNegativeSides", {"cle", "-3", "-25"}, "cle «-3» «-25» codage"},
    {"CleEmptySide", {"cle", "A", ""}, "cle «A» «» codage"},
    {"CleSidesAfterDoubleDash",
     {"cle", "--", "--x", "--decodage"},
     "cle «--x» «--decodage» codage"},
    {"MorseReport", {"morse", "--rapport", "--binaire"}, "morse OptTiTa=0 OptAppBinaire=1 rapport"},
    {"DecalageReportBetweenShiftAndNumbers",
     {"decalage", "--decalage", "3", "--rapport", "--nombres"},
     "decalage TxtDecal=«3» OptConvNombres=1 rapport"},
    {"DecalageReportAsShiftValue",
     {"decalage", "--decalage", "--rapport"},
     "decalage TxtDecal=«--rapport» OptConvNombres=0"},
    {"InverseReport", {"inverse", "--rapport"}, "inverse OptInversChiffres=0 rapport"},
    {"FicheEverySetting",
     {"fiche", "morse", "--titre", "Castors", "--aide", "--cases", "--exemplaires", "4",
      "--solution", "--papier", "letter", "-o", "f.pdf", "a.txt"},
     "fiche morse OptTiTa=0 OptAppBinaire=0 «a.txt» titre=«Castors» aide=1 cases=1 exemplaires=4 "
     "solution=1 letter=1 -o «f.pdf»"},
    {"FicheSettingsBeforeTheCode",
     {"fiche", "-o=f.pdf", "--exemplaires=2", "decalage", "--decalage", "-4", "--nombres"},
     "fiche decalage TxtDecal=«-4» OptConvNombres=1 titre=«» aide=0 cases=0 exemplaires=2 "
     "solution=0 letter=0 -o «f.pdf»"},
    {"FicheTitleTakenAsItIs",
     {"fiche", "renverse", "--titre", "--aide", "-o", "x.pdf", "--", "-o"},
     "fiche renverse «-o» titre=«--aide» aide=0 cases=0 exemplaires=1 solution=0 letter=0 "
     "-o «x.pdf»"},
    {"FicheHelp", {"fiche", "morse", "--help"}, "help fiche"},
    {"FicheSolutionAlone",
     {"fiche", "inverse", "--solution-seule", "-o", "chef.pdf"},
     "fiche inverse OptInversChiffres=0 titre=«» aide=0 cases=0 exemplaires=1 solution=0 seule "
     "letter=0 -o «chef.pdf»"},
    {"ParcoursSettingsAroundTheFile",
     {"parcours", "--aide", "etapes.txt", "--exemplaires", "2", "-o", "f.pdf"},
     "parcours «etapes.txt» titre=«» aide=1 cases=0 exemplaires=2 solution=0 letter=0 "
     "-o «f.pdf»"},
    {"ParcoursFromStandardInput",
     {"parcours", "-o", "f.pdf", "-"},
     "parcours «-» titre=«» aide=0 cases=0 exemplaires=1 solution=0 letter=0 -o «f.pdf»"},
    {"ParcoursHelp", {"parcours", "--help"}, "help parcours"},
    {"RenverseReport", {"renverse", "--rapport"}, "renverse rapport"},
    {"BinaireReport",
     {"binaire", "--intervertir", "--rapport"},
     "binaire OptZeroUn=1 OptAppMorse=0 rapport"},
    {"DemorsePlain", {"demorse"}, "demorse OptTiTa=0 OptAppBinaire=0 auto=0"},
    {"DemorseBothLooks",
     {"demorse", "--binaire", "--intervertir"},
     "demorse OptTiTa=1 OptAppBinaire=1 auto=0"},
    {"DemorseAuto", {"demorse", "--auto"}, "demorse OptTiTa=0 OptAppBinaire=0 auto=1"},
    {"DebinairePlain", {"debinaire"}, "debinaire OptZeroUn=0 OptAppMorse=0 auto=0"},
    {"DebinaireBothLooks",
     {"debinaire", "--morse", "--intervertir"},
     "debinaire OptZeroUn=1 OptAppMorse=1 auto=0"},
    {"DebinaireAutoRepeated",
     {"debinaire", "--auto", "--auto"},
     "debinaire OptZeroUn=0 OptAppMorse=0 auto=1"},
    {"DemorseHelp", {"demorse", "--auto", "-h"}, "help demorse"},
    {"FilesAmongOptions",
     {"morse", "a.txt", "-", "--binaire", "b.txt"},
     "morse OptTiTa=0 OptAppBinaire=1 «a.txt» «-» «b.txt»"},
    {"FilesAfterDoubleDash",
     {"renverse", "--", "--rapport", "-h", "--"},
     "renverse «--rapport» «-h» «--»"},
    {"DecodingFile",
     {"debinaire", "code.txt", "--auto"},
     "debinaire OptZeroUn=0 OptAppMorse=0 auto=1 «code.txt»"},
    {"TrouverCleFiles", {"trouver-cle", "-", "x"}, "trouver-cle nombres=0 «-» «x»"},
    {"TrouverClePlain", {"trouver-cle"}, "trouver-cle nombres=0"},
    {"TrouverCleNumbers", {"trouver-cle", "--nombres"}, "trouver-cle nombres=1"},
    {"SonDefaults",
     {"son"},
     "son OptTiTa=0 OptAppBinaire=0 texte=0 wpm=15 farnsworth=0 hz=700 rate=22050 -o «»"},
    {"SonEverySetting",
     {"son", "--mots-minute", "25", "--farnsworth=12", "--frequence", "1200",
      "--echantillonnage=8000", "--intervertir", "--binaire", "--texte", "-o", "s.wav", "m.txt"},
     "son OptTiTa=1 OptAppBinaire=1 texte=1 wpm=25 farnsworth=12 hz=1200 rate=8000 -o «s.wav» "
     "«m.txt»"},
    {"SonLimits",
     {"son", "--mots-minute", "5", "--farnsworth", "5", "--frequence", "300", "--echantillonnage",
      "48000"},
     "son OptTiTa=0 OptAppBinaire=0 texte=0 wpm=5 farnsworth=5 hz=300 rate=48000 -o «»"},
    {"SonFileAfterDoubleDash",
     {"son", "--", "-o"},
     "son OptTiTa=0 OptAppBinaire=0 texte=0 wpm=15 farnsworth=0 hz=700 rate=22050 -o «» «-o»"},
    {"SonHelp", {"son", "--frequence", "600", "-h"}, "help son"},
    {"Ecoute", {"ecoute", "x.wav"}, "ecoute «x.wav» morse=0 micro=0"},
    {"EcouteMorse", {"ecoute", "--morse", "x.wav"}, "ecoute «x.wav» morse=1 micro=0"},
    {"EcouteStandardInput", {"ecoute", "-"}, "ecoute «-» morse=0 micro=0"},
    {"EcouteMicro", {"ecoute", "--micro", "--morse"}, "ecoute «» morse=1 micro=1"},
};

// Messages are compared whole, so rewording one in the parser means changing its row. The numeric
// rows sit next to the limits: 41 is refused for a range of 5 to 40 and 299 for 300 to 1200, while
// SonLimits above accepts 5 and 300 themselves. The Farnsworth bound depends on the other speed:
// 20 is refused because --mots-minute is left at 15, and the message says 5 to 15. A missing
// number drops the "pas « … »" ending.
const Case kErrors[] = {
    {"UnknownCommand", {"chiffrer"}, "error: commande inconnue « chiffrer »"},
    {"OptionBeforeCommand",
     {"--intervertir", "morse"},
     "error: commande inconnue « --intervertir »"},
    {"OptionOfAnotherCommand",
     {"morse", "--chiffres"},
     "error: option inconnue « --chiffres » pour la commande morse"},
    {"ShortUnknownOption",
     {"renverse", "-x"},
     "error: option inconnue « -x » pour la commande renverse"},
    {"HelpOnUnknownCommand", {"help", "chiffrer"}, "error: commande inconnue « chiffrer »"},
    {"HelpOnTwoCommands",
     {"help", "morse", "cle"},
     "error: argument inattendu « cle » pour la commande help"},
    {"ShortOptionAmongFiles",
     {"inverse", "a.txt", "-c"},
     "error: option inconnue « -c » pour la commande inverse"},
    {"ShiftMissing",
     {"decalage", "--nombres"},
     "error: la commande decalage demande l'option --decalage TEXTE"},
    {"ShiftValueMissing",
     {"decalage", "--decalage"},
     "error: l'option --decalage attend une valeur"},
    {"ShiftOptionPrefix",
     {"decalage", "--decalageX", "3"},
     "error: option inconnue « --decalageX » pour la commande decalage"},
    {"CleOneSide", {"cle", "K"}, "error: la commande cle attend deux valeurs, DEPART et ARRIVEE"},
    {"CleThreeSides",
     {"cle", "K", "7", "8"},
     "error: argument inattendu « 8 » pour la commande cle"},
    {"CleUnknownOption",
     {"cle", "K", "7", "--codage"},
     "error: option inconnue « --codage » pour la commande cle"},
    {"CleReport",
     {"cle", "K", "7", "--rapport"},
     "error: option inconnue « --rapport » pour la commande cle"},
    {"DemorseAutoWithSwap",
     {"demorse", "--auto", "--intervertir"},
     "error: l'option --auto choisit l'apparence elle-même : elle ne va pas avec --intervertir"},
    {"DebinaireMorseLookThenAuto",
     {"debinaire", "--morse", "--auto"},
     "error: l'option --auto choisit l'apparence elle-même : elle ne va pas avec --morse"},
    {"DemorseOptionOfDebinaire",
     {"demorse", "--morse"},
     "error: option inconnue « --morse » pour la commande demorse"},
    {"DebinaireOptionOfDemorse",
     {"debinaire", "--binaire"},
     "error: option inconnue « --binaire » pour la commande debinaire"},
    {"DemorseReport",
     {"demorse", "--rapport"},
     "error: option inconnue « --rapport » pour la commande demorse"},
    {"TrouverCleShift",
     {"trouver-cle", "--decalage", "3"},
     "error: option inconnue « --decalage » pour la commande trouver-cle"},
    {"TrouverCleReport",
     {"trouver-cle", "--rapport"},
     "error: option inconnue « --rapport » pour la commande trouver-cle"},
    {"TrouverCleWithoutDash", {"trouvercle"}, "error: commande inconnue « trouvercle »"},
    {"SonSpeedTooHigh",
     {"son", "--mots-minute", "41"},
     "error: l'option --mots-minute attend un nombre entier de 5 à 40, pas « 41 »"},
    {"SonSpeedNotANumber",
     {"son", "--mots-minute=vite"},
     "error: l'option --mots-minute attend un nombre entier de 5 à 40, pas « vite »"},
    {"SonSpeedMissing",
     {"son", "--mots-minute"},
     "error: l'option --mots-minute attend un nombre entier de 5 à 40"},
    {"SonToneTooLow",
     {"son", "--frequence", "299"},
     "error: l'option --frequence attend un nombre entier de 300 à 1200, pas « 299 »"},
    {"SonRateDecimal",
     {"son", "--echantillonnage", "22050.5"},
     "error: l'option --echantillonnage attend un nombre entier de 8000 à 48000, pas "
     "« 22050.5 »"},
    {"SonFarnsworthAboveTheSpeed",
     {"son", "--farnsworth", "20"},
     "error: l'option --farnsworth attend un nombre entier de 5 à 15 : la vitesse d'ensemble "
     "ne dépasse pas celle des caractères (--mots-minute)"},
    {"SonOutputEmpty",
     {"son", "-o", ""},
     "error: l'option -o attend le nom du fichier WAV à écrire"},
    {"SonOptionOfAnotherCommand",
     {"son", "--auto"},
     "error: option inconnue « --auto » pour la commande son"},
    {"EcouteNoFile",
     {"ecoute", "--morse"},
     "error: il manque l'enregistrement à lire (un fichier, - pour l'entrée standard, ou "
     "--micro)"},
    {"EcouteTwoFiles",
     {"ecoute", "a.wav", "b.wav"},
     "error: argument inattendu « b.wav » pour la commande ecoute"},
    {"EcouteMicroAndFile",
     {"ecoute", "--micro", "a.wav"},
     "error: --micro écoute le micro : ne donnez pas de fichier en plus"},
};

// Carries a row as test parameter and needs no set-up, since parse keeps no state between rows.
class ParseArguments : public testing::TestWithParam<Case> {};

TEST_P(ParseArguments, GivesTheCommandOrTheError) {
    EXPECT_EQ(parse(GetParam().args), GetParam().expected);
}

// Replaces GoogleTest's default numbering, so a failing row is found by name, for example
// Commands/ParseArguments.GivesTheCommandOrTheError/HelpAlone.
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The prefixes Commands and Errors keep the two instantiations apart, so the same row name may
// appear in both tables.
INSTANTIATE_TEST_SUITE_P(Commands, ParseArguments, testing::ValuesIn(kCommands), caseName);
INSTANTIATE_TEST_SUITE_P(Errors, ParseArguments, testing::ValuesIn(kErrors), caseName);

} // namespace
} // namespace talvirance::cli
