/*
 * The fixed table of the tool's commands and the two ways into it: the whole table as a span, or
 * one row looked up by name. Each row ties a command's name to its usage text and to the parser of
 * its arguments, so a caller can go from the word typed to the function that reads the rest, and a
 * help text can be drawn from the same rows. Nothing here runs a command or checks an option. The
 * table is constant and lasts as long as the program, so the span and the pointers given out stay
 * valid and may be kept.
 */
#include "cli/commands.h"

#include <algorithm>
#include <array>

namespace talvirance::cli {
namespace {

// Fields go by position, in the order CommandInfo declares them, and the array takes its size from
// the rows. Rows of one group stand together, in the order of CommandGroup. readsMessage is false
// for cle, which works on its arguments, and for parcours and ecoute, whose input is a list of
// stages or a recording rather than a message. A help literal begins with its six spaces right
// after the opening parenthesis and ends with a line feed. A closing parenthesis directly followed
// by a double quote would end it early: the space between those two characters in the braille row
// must stay.
constexpr std::array kCommands = {
    CommandInfo{"morse", CommandGroup::Coding, true,
                "[--intervertir] [--binaire] [--international] [--rapport] [FICHIER...]",
                R"(      Morse. --intervertir : intervertir les ti et les ta ;
      --binaire : Morse apparence binaire (ti=0, ta=1) ; --international : au
      format international, que lisent les autres outils (lettres séparées par
      une espace, mots par «  /  », phrases par le point .-.-.-).
)",
                parseMorse},
    CommandInfo{"decalage", CommandGroup::Coding, true,
                "--decalage TEXTE [--nombres] [--rapport] [FICHIER...]",
                R"(      Décalages et nombres : décale les lettres de TEXTE places (un nombre,
      par exemple -4). --nombres : convertir les lettres en nombres et
      inversement.
)",
                parseDecalage},
    CommandInfo{"inverse", CommandGroup::Coding, true, "[--chiffres] [--rapport] [FICHIER...]",
                R"(      Alphabet inversé (A pour Z). --chiffres : inverser aussi les chiffres
      (0->9, 9->0).
)",
                parseInverse},
    CommandInfo{"renverse", CommandGroup::Coding, true, "[--rapport] [FICHIER...]",
                R"(      Texte renversé (le dernier caractère en premier ; une lettre garde ses
      accents, un drapeau ses deux lettres, un émoji ses modificateurs).
)",
                parseRenverse},
    CommandInfo{"binaire", CommandGroup::Coding, true,
                "[--intervertir] [--morse] [--international] [--rapport] [FICHIER...]",
                R"(      Binaire. --intervertir : intervertir les 0 et 1 ;
      --morse : binaire apparence morse (0=ti, 1=ta) ; --international : au
      format international (lettres séparées par une espace, mots par «  /  »,
      phrases par «  //  »).
)",
                parseBinaire},
    CommandInfo{"demorse", CommandGroup::Decoding, true,
                "[--intervertir] [--binaire] [--auto] [FICHIER...]",
                R"(      Relit un message codé en Morse, avec les options qui l'ont codé.
)",
                parseDemorse},
    CommandInfo{"debinaire", CommandGroup::Decoding, true,
                "[--intervertir] [--morse] [--auto] [FICHIER...]",
                R"(      Relit un message codé en binaire, avec les options qui l'ont codé.
)",
                parseDebinaire},
    CommandInfo{"cle", CommandGroup::Keys, false, "DEPART ARRIVEE [--decodage]",
                R"(      Calcule le décalage d'une clé (cle K 7 pour K->7) et affiche les
      options à donner à decalage. --decodage : pour décoder un message.
)",
                parseCle},
    CommandInfo{"trouver-cle", CommandGroup::Keys, true, "[--nombres] [FICHIER...]",
                R"(      Cherche la clé d'un message codé par decalage (--nombres : avec les
      nombres) : affiche les 26 clés, la plus probable en premier, une par
      ligne : les options de decalage qui codent avec cette clé, une
      tabulation, la clé (A->K), une tabulation et les 60 premiers caractères
      du texte décodé, où chaque retour à la ligne et chaque tabulation
      devient une espace.
)",
                parseTrouverCle},
    CommandInfo{"fiche", CommandGroup::Sheets, true,
                R"(CODE [OPTIONS DU CODE] [--titre TEXTE] [--aide] [--cases]
        [--exemplaires 1|2|4] [--solution | --solution-seule]
        [--papier a4|letter] -o FICHIER.pdf [FICHIER...])",
                R"(      Code le message comme la commande CODE (morse, decalage, inverse,
      renverse ou binaire, avec ses options), ou le dessine en parc à cochons
      (parc), en sémaphore (semaphore) ou en braille (braille), et écrit dans
      FICHIER.pdf une fiche à imprimer pour les patrouilles. --titre : titre de la fiche (200
      caractères au plus) ; --aide : l'aide du code sous le message (alphabet
      Morse, alphabet décalé...) ; --cases : une case à remplir sous chaque
      lettre ; --exemplaires : 1, 2 ou 4 exemplaires entiers par page, à
      découper ; --solution : la page de solution du chef à la fin ;
      --solution-seule : cette page seule, pour l'imprimer à part ;
      --papier : A4 (par défaut) ou Letter. Le fichier est écrit en entier ou
      pas du tout.
)",
                parseFiche},
    CommandInfo{"parcours", CommandGroup::Sheets, false,
                R"(ETAPES.txt [--titre TEXTE] [--aide] [--cases] [--exemplaires 1|2|4]
        [--solution | --solution-seule] [--papier a4|letter]
        -o FICHIER.pdf)",
                R"(      Écrit dans FICHIER.pdf la fiche d'un grand jeu en plusieurs étapes,
      chacune avec son message, son code et ses options, ses exemplaires et son
      numéro (« Étape 2 / 4 »), et une page de solution du chef pour toutes.
      ETAPES.txt (ou - pour l'entrée standard) donne les étapes l'une après
      l'autre : une ligne « étape : CODE OPTIONS » (le code et ses options
      comme sur la ligne de commande, par exemple « étape : decalage
      --decalage -4 --nombres », ou parc, semaphore ou braille pour une
      étape dessinée), puis, si on veut, une ligne « titre :
      TEXTE », puis le message, jusqu'à l'étape suivante. Avant la première
      étape, les lignes vides ou qui commencent par # sont des notes. Les
      options de la fiche sont celles de fiche ; --titre est le titre des
      étapes qui n'ont pas le leur.
)",
                parseParcours},
    CommandInfo{"son", CommandGroup::Sound, true,
                R"([--mots-minute N] [--farnsworth N] [--frequence HZ]
        [--echantillonnage HZ] [--intervertir] [--binaire] [--texte]
        [-o FICHIER.wav] [FICHIER...])",
                R"(      Écrit le son d'un message Morse (avec --intervertir et --binaire,
      écrit avec ces options) en fichier WAV, sur la sortie standard ou dans
      FICHIER.wav. --texte : coder d'abord le message en Morse, comme morse.
      --mots-minute : vitesse, de 5 à 40 (15 par défaut) ; --farnsworth :
      vitesse d'ensemble, de 5 à celle des caractères, les blancs étant
      allongés ; --frequence : tonalité, de 300 à 1200 Hz (700) ;
      --echantillonnage : de 8000 à 48000 Hz (22050). Un son de plus de 4 Go
      est refusé avant que rien ne soit écrit (code de sortie 2). FICHIER.wav
      n'est remplacé qu'une fois le son complet ; un arrêt (Ctrl+C) le laisse
      tel qu'il était.
)",
                parseSon},
    CommandInfo{"ecoute", CommandGroup::Sound, false, "FICHIER|-|--micro [--morse]",
                R"(      Relit le Morse d'un enregistrement (WAV de toute largeur ou en
      flottants, FLAC, Ogg Vorbis, Opus, MP3 ; - pour l'entrée standard), ou
      du micro avec --micro jusqu'à Ctrl+C, et écrit le texte lu, ou le code
      Morse avec --morse. La tonalité est cherchée de 250 à 4000 Hz et suivie
      si elle glisse ; de deux tonalités, celle qui porte le plus de Morse est
      lue. La sortie d'erreur donne la tonalité et la vitesse trouvées, le
      nombre de groupes illisibles et l'autre tonalité laissée de côté. Un
      enregistrement sans Morse donne « Aucun Morse entendu. » et le code de
      sortie 1 ; un fichier qui n'est pas un son lisible (M4A/AAC par exemple)
      dit comment le convertir et donne le code de sortie 2.
)",
                parseEcoute},
    CommandInfo{"braille", CommandGroup::Braille, true, "[--rapport] [FICHIER...]",
                R"(      Écrit le message en braille français, en caractères braille Unicode
      (U+2800 à U+283F) : un texte à copier dans une messagerie ou à
      imprimer. Les majuscules prennent le signe de majuscule (doublé devant
      un mot tout en majuscules), les nombres le signe de nombre ; les
      lettres accentuées du français, les chiffres et , ; : . ? ! ' - ( ) "
      ont leur cellule, les autres lettres accentuées perdent leur accent, «
      et » deviennent ", le reste disparaît. Une espace reste une espace.
)",
                parseBraille},
    CommandInfo{"debraille", CommandGroup::Braille, true, "[FICHIER...]",
                R"(      Relit un texte en caractères braille Unicode, comme braille l'écrit ; la
      cellule vide (U+2800) est une espace, les autres caractères passent tels
      quels. Une cellule qui ne se lit pas reste dans le texte ; la sortie
      d'erreur donne leur nombre, et le code de sortie reste 0.
)",
                parseDebraille},
};

} // namespace

// The rows in table order, for a caller that goes through all of them. Ranges and defaults quoted
// in the help, such as 5 to 40 for --mots-minute, are plain text that nothing here ties to the
// parsers, so a limit changed in a parser has to be changed in its row too. The same goes for an
// option added or renamed, which also appears in the synopsis.
std::span<const CommandInfo> commandTable() {
    // The array converts to a span of constant rows: no row is copied, and the caller gets the
    // count with the pointer, so a new row needs no change here.
    return kCommands;
}

// The name must match exactly, case and accents included: "Morse" or "mor" finds nothing, and
// neither does an empty name, since no row has one. Some names are written again elsewhere,
// "braille" in parseBraille and "demorse" in the notes on decoding, so renaming a row means
// changing those places as well.
const CommandInfo* findCommand(std::string_view name) {
    // A linear search that stops at the first match, so a second row with the same name would
    // never be reached. For "cle" it compares eight names, from morse to cle. The table is short
    // and in the order of the help, not of the alphabet, which rules out a binary search.
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [name](const CommandInfo& c) { return c.name == name; });
    // The end is tested first because it refers to no row and must not be dereferenced. `&*` makes
    // a plain pointer from the iterator, which a standard library may define as a class. The
    // pointer leads into the table itself, so the caller does not own it.
    return found == kCommands.end() ? nullptr : &*found;
}

} // namespace talvirance::cli
