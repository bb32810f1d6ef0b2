/*
 * Builds the French texts that tell how the tool is used: the full help, the help of one command,
 * a short reminder and the version line. The commands come from commandTable(), so their names,
 * synopses and help are not repeated here; the constants hold what several commands share. A
 * command's group value is the link between the two, as it picks the heading and the closing text
 * in kGroups. The functions only return strings, and printing is left to the caller.
 */
#include "cli/usage.h"

#include "talvirance/version.h"

#include <array>

namespace talvirance::cli {
namespace {

// Converted to std::string at each use, since + does not join a string_view to a string. The
// messages about a shortened file in system_posix.cpp spell the same name out themselves, so a new
// name has to be changed there too.
constexpr std::string_view kProgram = "talvirance-cli";

// Like the other long texts here, it is output exactly as laid out: nothing wraps it later, so the
// line breaks in the literal are the ones the user sees. It ends with a newline because the
// callers join the pieces without adding one.
constexpr std::string_view kMessageSources =
    R"(Le message est lu dans les FICHIERS, l'un après l'autre comme un seul texte,
ou sur l'entrée standard quand il n'y en a pas et pour « - » ; « -- » termine
les options. Il est en UTF-8. Sous Windows, une entrée standard venue de la
console ou d'un tube qui n'est pas en UTF-8 est lue dans la page de code de la
console (Windows-1252 sans console ou quand c'est l'UTF-8).
)";

// Shown by usageText() alone, not in the help of a single command. The part on TMPDIR and /tmp has
// to agree with openTemporaryFile() in system_posix.cpp.
constexpr std::string_view kEnvironment =
    R"(Environnement : TALVIRANCE_THREADS (un nombre de 1 à 64) donne le nombre de
cœurs à employer, au lieu de ceux que le système laisse au programme ; TMPDIR
est le dossier des fichiers temporaires (/tmp s'il n'est pas donné).
)";

// Code 3 is also the one exitOnLostPages() in system_posix.cpp ends with when a mapped file
// shrinks, so the numbers here and there change together.
constexpr std::string_view kExitCodes =
    R"(Codes de sortie : 0 réussite ; 1 message refusé, ou aucun Morse entendu ;
2 mauvaise utilisation ou message qui n'est pas en UTF-8 ; 3 fichier qui ne peut
pas être ouvert ou lu, écriture impossible sur la sortie standard ou la sortie
d'erreur, ou mémoire insuffisante.
)";

// Both views point at string literals, which last as long as the program. usageText() uses both
// fields, commandHelp() only the closing.
struct GroupText {
    std::string_view heading;
    std::string_view closing; // after the group's commands, empty when none
};

// Indexed by the numeric value of CommandInfo::group, so the entries must stay in the order of
// those values: value 0 is coding, 1 decoding. This order is also the one in which usageText()
// prints the groups.
constexpr std::array<GroupText, 6> kGroups = {
    GroupText{"Commandes pour coder :",
              R"(  Le message codé est écrit en UTF-8 sur la sortie standard, sans fin de ligne
  ajoutée. Avec --rapport, chacune de ces cinq commandes écrit ensuite sur la
  sortie d'erreur ce que le code a changé : caractères disparus, lettres
  accentuées remplacées, lettres mises en majuscules, chiffres changés en
  lettres, retours à la ligne et signes changés en fins de phrase ou de mot.
  Une lettre suivie d'un accent combinant (e puis U+0301 pour é) est lue comme
  la lettre accentuée, quand la page de code Windows-1252 l'a.
  morse, decalage, inverse et binaire lisent et codent le message morceau par
  morceau, sans le garder en entier. Un message de 8 Mo au plus est vérifié en
  entier avant que rien ne soit écrit ; au-delà, un octet qui n'est pas de
  l'UTF-8, un chiffre pour binaire ou un fichier illisible arrête la commande
  après le code des morceaux qui précèdent la faute, déjà écrit, et sans
  rapport. renverse vérifie tout le message avant d'écrire ; un fichier seul
  est lu depuis sa fin, sans être gardé en entier, une entrée par tube l'est.
)"},
    GroupText{"Commandes pour décoder :",
              R"(  Le texte relu est écrit en UTF-8 sur la sortie standard, sans fin de ligne
  ajoutée. Une barre oblique inverse finit une lettre, deux un mot, trois une
  phrase. Les dispositions d'autres outils sont lues aussi : lettres séparées
  par des espaces, des « / » ou des « | », mots par « / », « || », « |/| » ou
  trois espaces ; une lettre par ligne, les mots séparés par une ligne vide ou
  faite d'espaces. demorse lit aussi le É, le signal de fin de transmission
  ...-.-, qui termine le message, et la ponctuation du Morse international :
  . , ? ' ! / ( ) & : ; = + - _ " @
  --auto essaie les quatre apparences, garde celle qui lit le mieux et l'écrit
  sur la sortie d'erreur. Un groupe inconnu reste dans le texte entre
  crochets, « [........] » ; la sortie d'erreur donne leur nombre et, pour
  chacun, son rang et la position de son premier octet (la première est 0).
  Le texte est écrit quand même, et le code de sortie reste 0.
  Avec l'apparence donnée, le code est relu morceau par morceau, sans être
  gardé en entier, sauf un code écrit une lettre par ligne, dont seule la fin
  dit la disposition. Comme pour les commandes qui codent, un message de 8 Mo
  au plus est vérifié en entier avant que rien ne soit écrit ; au-delà, un
  octet qui n'est pas de l'UTF-8 arrête la commande après le texte déjà écrit,
  sans la liste des groupes inconnus. Avec --auto, l'apparence choisie est
  celle qui a le moins de groupes inconnus dans tout le code ; mais quand
  celle que ce choix donne sur les 8 premiers Mo du code les lit sans groupe
  inconnu (lus tels qu'ils sont relus, réécrits s'il le faut : signes
  typographiques...), c'est elle, et la suite n'est pas comptée : le code est
  alors lu au fil de l'eau, même par un tube, comme avec l'apparence donnée.
  Sinon (et pour un code écrit avec les séparateurs d'autres outils), il est
  vérifié en entier avant que rien ne soit écrit, puis compté pendant qu'il
  est relu avec l'apparence de son début, dont le texte est gardé jusqu'au
  choix ; un code qui n'est pas un fichier seul (un tube, plusieurs fichiers)
  est alors mis de côté dans un fichier temporaire, effacé aussitôt. La forme
  parlée est lue en entier, en mémoire, et jamais avec les signes intervertis.
)"},
    GroupText{"Commandes pour les clés :", ""},
    GroupText{"Fiche de jeu à imprimer :", ""},
    GroupText{"Le Morse en son :", ""},
    GroupText{"Le braille en texte :", ""},
};

// The index is not checked: a new group value needs its entry in kGroups first.
const GroupText& groupOf(const CommandInfo& command) {
    return kGroups[static_cast<std::size_t>(command.group)];
}

// Ends with a newline, which both callers count on: the command's help is appended after it.
std::string usageLine(const CommandInfo& command) {
    return std::string(command.name) + " " + std::string(command.synopsis) + "\n";
}

} // namespace

std::string usageText() {
    std::string text = "Usage : " + std::string(kProgram) + " COMMANDE [OPTIONS] [FICHIER...]\n" +
                       "        " + std::string(kProgram) + " help [COMMANDE]\n" + "        " +
                       std::string(kProgram) + " --help | --version\n\n";
    text += kMessageSources;
    // One pass over the whole command table per group: commands come out under their heading even
    // if the table mixes groups, and keep the table's order within each. A command whose group
    // value has no entry in kGroups would match no pass and be left out silently.
    for (std::size_t group = 0; group < kGroups.size(); ++group) {
        text += "\n";
        text += kGroups[group].heading;
        text += "\n";
        for (const CommandInfo& command : commandTable()) {
            if (static_cast<std::size_t>(command.group) != group)
                continue;
            text += "  " + usageLine(command);
            // Added as it stands, so the help has to end with its own newline or the next
            // command's line would run on from it.
            text += command.help;
        }
        text += kGroups[group].closing;
    }
    text += "\nAprès une commande, -h ou --help donne son aide seule, comme « help COMMANDE » ;\n"
            "-V ou --version donne la version.\n\n";
    text += kEnvironment;
    text += "\n";
    text += kExitCodes;
    return text;
}

std::string commandHelp(const CommandInfo& command) {
    // usageLine() already ends its line; the second newline leaves a blank one before the help.
    std::string text = "Usage : " + std::string(kProgram) + " " + usageLine(command) + "\n";
    text += command.help;
    // The closing speaks for the whole group, so commands of one group end with the same text; an
    // empty one adds nothing.
    text += groupOf(command).closing;
    // Commands that read no message skip the explanation of files and standard input.
    if (command.readsMessage)
        text += "\n" + std::string(kMessageSources);
    text += "\n" + std::string(kExitCodes);
    return text;
}

std::string shortUsage() {
    std::string names;
    // The separator goes before each name but the first, so morse and decalage give "morse,
    // decalage" with nothing to trim at the end.
    for (const CommandInfo& command : commandTable())
        names += (names.empty() ? "" : ", ") + std::string(command.name);
    return "Usage : " + std::string(kProgram) + " COMMANDE [OPTIONS] [FICHIER...]\n" +
           "Commandes : " + names + ".\n" + "Essayez « " + std::string(kProgram) +
           " --help » pour en savoir plus.\n";
}

std::string versionText() {
    return std::string(kProgram) + " (Talvirance) " + TALVIRANCE_VERSION + "\n";
}

} // namespace talvirance::cli
